// Contour lines in zurerev, as a surveyor draws them from a script: a real sea-floor survey
// triangulated, POSTVREL with every level each metre, master lines each 5 m, smoothed polylines
// at their altitude, labelled and broken under their labels; the saved drawing read back by
// ezdxf (with shapely for the gaps under the labels).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "zurerev_run.h"

namespace {

const char* const kVerifie = R"(import math, sys
import ezdxf
from shapely.geometry import LineString, Point
from shapely.ops import unary_union

doc = ezdxf.readfile(sys.argv[1])
auditeur = doc.audit()
msp = doc.modelspace()
erreurs = [str(e.message) for e in auditeur.errors]
couleurs = {nom: doc.layers.get(nom).color for nom in ("_COURBES_MAITRESSES", "_COURBES_SECONDAIRES")}
lignes = list(msp.query("LWPOLYLINE"))
textes = list(msp.query("TEXT"))
niveaux = {"_COURBES_MAITRESSES": set(), "_COURBES_SECONDAIRES": set()}
anneaux = 0
for pl in lignes:
    z = pl.dxf.elevation
    if pl.dxf.layer not in niveaux or pl.dxf.color != 256 or z != round(z):
        erreurs.append(f"ligne {pl.dxf.layer} couleur {pl.dxf.color} altitude {z}")
        continue
    niveaux[pl.dxf.layer].add(round(z))
    points = pl.get_points("xyb")
    if any(b != 0 for _, _, b in points) or pl.closed:
        erreurs.append("polyligne lissée avec arcs ou fermée")
    anneaux += math.dist(points[0][:2], points[-1][:2]) < 1e-9
maitresses = {}
for pl in lignes:
    if pl.dxf.layer == "_COURBES_MAITRESSES":
        maitresses.setdefault(pl.dxf.elevation, []).append(LineString([p[:2] for p in pl.get_points("xy")]))
maitresses = {z: unary_union(l) for z, l in maitresses.items()}
ecarts = []
for t in textes:
    h, a = t.dxf.height, math.radians(t.dxf.rotation)
    x, y, z = t.dxf.align_point
    if t.dxf.layer != "_COURBES_MAITRESSES" or float(t.dxf.text) != z or z % 5 != 0:
        erreurs.append(f"étiquette {t.dxf.text} à {z} sur {t.dxf.layer}")
    # Its line ran through the middle of the text: it is broken there, the box half as high again.
    if z in maitresses:
        ecarts.append(maitresses[z].distance(Point(x - h / 2 * math.sin(a), y + h / 2 * math.cos(a))) / h)
groupes = list(doc.groups)
print("couleurs", couleurs["_COURBES_MAITRESSES"], couleurs["_COURBES_SECONDAIRES"])
print("maitresses", sorted(niveaux["_COURBES_MAITRESSES"]))
print("secondaires", sorted(niveaux["_COURBES_SECONDAIRES"]))
print("textes", len(textes), "ecart minimal", round(min(ecarts), 3) if ecarts else None)
print("anneaux", anneaux > 0)
print("groupes", len(groupes), len(groupes[0][1]) if groupes else 0, len(msp))
print("erreurs", erreurs[:5])
)";

class Courbes : public ZurerevRun {};

TEST_F(Courbes, EveryMetreOnARealSurveySmoothedLabelledAndBrokenInOneGroup) {
  std::ifstream source(std::string(ZR_TEST_DATA) + "/terrain/tb_fond_20km.xyz");
  std::ostringstream points;
  points << source.rdbuf();
  write("fond.xyz", points.str());
  write("verifie.py", kVerifie);
  // Labels 60 high every 3 km, lines smoothed as polylines, at their altitude ("En 3D").
  write("courbes.scr",
        "TriangulFXYZ\nfond.xyz\nPOSTVREL\ndlg set 1133 60\ndlg set 1134 3000\ndlg click 1127\n"
        "dlg select 1139 1\ndlg ok\nSAVEAS courbes.dxf\n");
  const Outcome r = zurerev("--script courbes.scr");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("\nMise en place des courbes de niveau"), std::string::npos) << r.out;
  const Outcome v = py("verifie.py courbes.dxf");
  ASSERT_EQ(v.status, 0) << v.out;
  // Heights -91.73 to -39.157: every whole metre from -91 to -40, master lines every 5 m, each
  // layer in its colour.
  EXPECT_NE(v.out.find("couleurs 2 1\n"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("maitresses [-90, -85, -80, -75, -70, -65, -60, -55, -50, -45, -40]\n"), std::string::npos) << v.out;
  std::string secondaires = "secondaires [";
  for (int z = -91; z <= -41; ++z)
    if (z % 5 != 0) secondaires += std::to_string(z) + (z < -41 ? ", " : "");
  EXPECT_NE(v.out.find(secondaires + "]\n"), std::string::npos) << v.out;
  // Labels on the master lines, none with its line running under it.
  std::istringstream lignes(v.out.substr(v.out.find("textes ")));
  std::string mot;
  int textes = 0;
  double ecart = 0.0;
  lignes >> mot >> textes >> mot >> mot >> ecart;
  EXPECT_GT(textes, 50) << v.out;
  EXPECT_GT(ecart, 0.6) << v.out;
  EXPECT_NE(v.out.find("anneaux True\n"), std::string::npos) << v.out;
  // One group holds everything the command drew.
  std::istringstream groupes(v.out.substr(v.out.find("groupes ")));
  int nombre = 0, membres = 0, entites = -1;
  groupes >> mot >> nombre >> membres >> entites;
  EXPECT_EQ(nombre, 1);
  EXPECT_EQ(membres, entites);
  EXPECT_NE(v.out.find("erreurs []\n"), std::string::npos) << v.out;
}

}  // namespace
