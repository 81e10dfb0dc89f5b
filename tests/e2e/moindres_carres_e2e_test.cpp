// The least-squares adjustment in zurerev, as a surveyor runs it from a script: CORRMCARRES, a
// network of nine points to compute read from its ".mc" file, "Solution" and its iterations, the
// heights, the computed and the fixed points placed as survey points; the saved drawing read back
// by ezdxf and its points compared with an independent Gauss-Newton solution in numpy. The weight
// formulas loaded from a ".fmc" file and saved again through the dialogs give the same bytes.
#include <gtest/gtest.h>

#include <string>

#include "../rizizidi/moindres/octets_fmc.h"
#include "../rizizidi/moindres/reseau_essai.h"
#include "survey_fixture.h"

namespace {

// The blocks of the saved drawing against numpy: every point at its adjusted place, numbered,
// with code 100 and its altitude; the drawing audits clean.
const char* const kVerifie = R"(import subprocess, sys
import ezdxf
ref = {}
z = {}
for ligne in subprocess.run([sys.executable, 'gn.py', 'reseau.mc', 'vrais.txt'], capture_output=True, text=True, check=True).stdout.splitlines():
    m = ligne.split()
    if m[0] == 'XY': ref[m[1]] = (float(m[2]), float(m[3]))
    if m[0] == 'Z': z[m[1]] = float(m[2])
fixes = {'A': (1000.0, 2000.0, 100.0), 'B': (1600.0, 2100.0, 104.25), 'C': (1300.0, 1500.0, 98.12)}
doc = ezdxf.readfile('moindres.dxf')
assert not doc.audit().has_errors
blocs = {}
for b in doc.modelspace().query('INSERT'):
    att = {a.dxf.tag: a.dxf.text for a in b.attribs}
    blocs[att['NUMPT']] = (b.dxf.insert.x, b.dxf.insert.y, att['CODE'], att['Z'])
assert sorted(blocs) == sorted(list(ref) + list(fixes)), sorted(blocs)
for nom, (x, y) in ref.items():
    bx, by, code, texte = blocs[nom]
    assert abs(bx - x) < 1e-6 and abs(by - y) < 1e-6, (nom, bx, x, by, y)
    assert code == '100' and abs(float(texte) - z[nom]) < 0.006, (nom, code, texte, z[nom])
for nom, (x, y, h) in fixes.items():
    bx, by, code, texte = blocs[nom]
    assert (bx, by) == (x, y) and float(texte) == h, (nom, bx, by, texte)
print('ok', len(blocs))
)";

using fmc::chaine;
using fmc::entier;
using fmc::reel;

}  // namespace

TEST_F(CommandesTopo, LeastSquaresAdjustmentPlacesThePointsOfANetwork) {
  write("reseau.mc", essai::fichierMc(/*bruit=*/true));
  write("gn.py", essai::scriptNumpy());
  std::string vrais;
  for (const essai::pointVrai& p : essai::pointsVrais()) {
    vrais += std::string(p.nom) + " " + essai::format("%.3f", p.x) + " " + essai::format("%.3f", p.y) + "\n";
  }
  write("vrais.txt", vrais);
  // "Solution" and two "Itérer" bring the correction below 1e-8; then the heights, the computed
  // points and the fixed ones placed.
  const Outcome r = zurerevTopo("", "CORRMCARRES\ndlg click 1088\ndlg file reseau.mc\ndlg click 1089\n"
                                    "dlg click 1091\ndlg click 1091\ndlg click 1218\ndlg click 1108\ndlg click 1109\n"
                                    "dlg ok\nSAVEAS moindres.dxf\n");
  ASSERT_EQ(r.status, 0) << r.out;
  write("verifie.py", kVerifie);
  const Outcome v = py("verifie.py");
  EXPECT_EQ(v.status, 0) << v.out;
  EXPECT_NE(v.out.find("ok 12"), std::string::npos) << v.out;
}

TEST_F(CommandesTopo, WeightFormulasFileComesBackByteForByte) {
  const std::string fichier = entier(12345) + chaine("") + chaine("k*d1") + chaine("Ang/100") + chaine("1/(e+d1/1000)^2") +
                              entier(2) + chaine("k") + reel(2.5) + chaine("facteur \xe9tal") + chaine("e") + reel(0.005) +
                              chaine("");
  write("a.fmc", fichier);
  const Outcome r = zurerevTopo("", "CORRMCARRES\ndlg click 1190\ndlg click 1217\ndlg click 1195\ndlg file a.fmc\n"
                                    "dlg click 1106\ndlg file b.fmc\ndlg ok\ndlg ok\ndlg ok\n");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(lire("b.fmc"), fichier);
}
