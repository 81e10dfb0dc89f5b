// The terrain model analysed in zurerev from scripts, on a TIN of 200 triangles: the slope map as
// traces in true colours, triangles hidden inside a square (the 3D faces drawn then leave it out)
// and the visibility inverted twice, altitudes raised on the visible part, the volume and height
// charts drawn without changing the model, every triangle hidden and shown again; then every
// function of the terrain table run with its prompts cancelled. Each state is saved as a ".TRI" file and checked in python, the drawings
// read back by ezdxf.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tin_py.h"
#include "zurerev_run.h"

namespace {

// 11 x 11 points, the shear exact so that the border points stay in line: 200 triangles on a
// surface whose slope changes everywhere.
std::string grille() {
  std::ostringstream f;
  f.precision(17);
  for (int i = 0; i < 11; ++i)
    for (int j = 0; j < 11; ++j) {
      const double x = 10.0 * i + 0.25 * j, y = 10.0 * j;
      f << x << " " << y << " " << x * x / 50 + y * y * y / 3000 << "\n";
    }
  return f.str();
}

const char* const kCarte = R"(import ezdxf
doc = ezdxf.readfile('carte.dxf')
traces = doc.modelspace().query('TRACE')
couleurs = [t.rgb for t in traces]
print('traces', len(traces), all(t.dxf.layer == 'Pentes terrain' for t in traces))
def aire(q):
    return abs(sum(q[i][0] * q[i - 1][1] - q[i - 1][0] * q[i][1] for i in range(len(q)))) / 2
def triangle(t):
    a, b, c = t.dxf.vtx0, t.dxf.vtx1, t.dxf.vtx2
    return abs((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])) / 2
# The outline a reader fills covers the triangle.
print('plat', all(abs(v[2]) < 1e-12 for t in traces for v in t.vertices()),
      all(abs(aire(list(t.vertices())) - triangle(t)) < 1e-9 and triangle(t) > 0 for t in traces))
print('couleurs', len(set(couleurs)), couleurs.count((255, 255, 255)), couleurs.count((10, 10, 255)),
      all(c is not None and c[0] == c[1] and c[2] == 255 for c in couleurs))
groupes = [g for _, g in doc.groups]
print('groupe', [len(g) for g in groupes])
)";

const char* const kVerifie = R"(import ezdxf
from tin import Tin
t = [Tin('t%d.tri' % i) for i in range(7)]
def aire(tin, i):
    a, b, c = (tin.v[s] for s in tin.coins(i))
    return abs((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])) / 2
def centre(tin, i):
    c = [tin.v[s] for s in tin.coins(i)]
    return sum(p[0] for p in c) / 3, sum(p[1] for p in c) / 3
def visibles(tin):
    return [tr[3] for tr in tin.t]
t0, t1 = t[0], t[1]
print('depart', len(t0.t), all(visibles(t0)))
cachees = [i for i in range(len(t1.t)) if not t1.t[i][3]]
dedans = [i for i in range(len(t1.t)) if 12 < centre(t1, i)[0] < 57 and 13 < centre(t1, i)[1] < 58]
print('polhide', cachees == dedans, round(sum(aire(t1, i) for i in cachees), 6),
      abs(sum(aire(t1, i) for i in range(len(t1.t))) - sum(aire(t0, i) for i in range(len(t0.t)))) < 1e-6)
print('reverttri', [1 - v for v in visibles(t1)] == visibles(t[2]), visibles(t[3]) == visibles(t1))
montres = {s for i in range(len(t[3].t)) if t[3].t[i][3] for s in t[3].coins(i)}
seuls = set(range(len(t[3].v))) - montres
print('transformz', all(abs(t[4].v[s][2] - t[3].v[s][2] - (10 if s in montres else 0)) < 1e-9 for s in range(len(t[3].v))),
      len(seuls) > 0)
print('graphiques', open('t4.tri', 'rb').read() == open('t5.tri', 'rb').read())
print('montres', all(visibles(t[6])))
doc = ezdxf.readfile('analyse.dxf')
textes = {e.dxf.text for e in doc.modelspace().query('TEXT')}
faces = doc.modelspace().query('3DFACE')
def aireFace(f):
    a, b, c = f.dxf.vtx0, f.dxf.vtx1, f.dxf.vtx2
    return abs((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])) / 2
hors = all(not (12 < (f.dxf.vtx0[0] + f.dxf.vtx1[0] + f.dxf.vtx2[0]) / 3 < 57 and 13 < (f.dxf.vtx0[1] + f.dxf.vtx1[1] + f.dxf.vtx2[1]) / 3 < 58) for f in faces)
print('faces', len(faces) == len(t1.t) - len(cachees), hors,
      abs(sum(aireFace(f) for f in faces) + 2025 - sum(aire(t0, i) for i in range(len(t0.t)))) < 1e-6)
print('titres', all(x in textes for x in ('Deblais ', 'Remblais', 'Capacité', 'Surface')))
)";

class TerrainAnalyse : public ZurerevRun {
 protected:
  void SetUp() override {
    ZurerevRun::SetUp();
    write("grille.xyz", grille());
    write("tin.py", kTin);
  }
  void attendu(const Outcome& o, const std::string& ligne) {
    EXPECT_NE(o.out.find(ligne), std::string::npos) << ligne << "\n" << o.out;
  }
};

TEST_F(TerrainAnalyse, SlopeMapMasksAltitudesAndChartsOnATin) {
  write("carte.scr", "TriangulFXYZ\ngrille.xyz\nCARTEPENTES\n");
  const Outcome premier = zurerev("--script carte.scr --save-as carte.dxf");
  ASSERT_EQ(premier.status, 0) << premier.out;
  write("carte.py", kCarte);
  const Outcome c = py("carte.py");
  ASSERT_EQ(c.status, 0) << c.out;
  // 50 classes of 4 triangles, white to (10, 10, 255), in one group.
  attendu(c, "traces 200 True");
  attendu(c, "plat True True");
  attendu(c, "couleurs 50 4 4 True");
  attendu(c, "groupe [200]");

  write("analyse.scr",
        "TriangulFXYZ\ngrille.xyz\nSaveTri\nt0.tri\n"
        "(entmake '((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") (100 . \"AcDbPolyline\") (90 . 4) (70 . 1) "
        "(10 12.0 13.0) (10 57.0 13.0) (10 57.0 58.0) (10 12.0 58.0)))\n"
        "POLHIDE\n30,13\nSaveTri\nt1.tri\nTN3DFACES\ndlg click 1387\ndlg ok\n"
        "REVERTTRI\nSaveTri\nt2.tri\nREVERTTRI\nSaveTri\nt3.tri\n"
        "TNTRANSFORMZ\n1\n10\nSaveTri\nt4.tri\n"
        "QVOLUMECALC\n30,13\n0,-300\n"
        "CRBHAUTCAPA\n30,13\n200,-300\n400,-300\nSaveTri\nt5.tri\n"
        "HIDEALLTRIS\nALLTRISVISIBLES\nSaveTri\nt6.tri\n");
  const Outcome second = zurerev("--script analyse.scr --save-as analyse.dxf");
  ASSERT_EQ(second.status, 0) << second.out;
  write("verifie.py", kVerifie);
  const Outcome v = py("verifie.py");
  ASSERT_EQ(v.status, 0) << v.out;
  attendu(v, "depart 200 True");
  // Exactly the square's 45 x 45 is hidden, its sides inserted; the model keeps its area.
  attendu(v, "polhide True 2025.0 True");
  // The faces drawn then: the model minus the square.
  attendu(v, "faces True True True");
  attendu(v, "reverttri True True");
  attendu(v, "transformz True True");
  attendu(v, "graphiques True");
  attendu(v, "montres True");
  attendu(v, "titres True");
}

// The functions of the terrain table, each with its first prompt cancelled.
const char* const kFonctions[] = {
    "Permut",   "CacheTri",    "Deltri",       "AddTri",      "3DTRITN",     "Tn3DMaille",      "Triangul",
    "TriangulFXYZ", "TriangulFNXYZ", "LoadTri", "SaveTri",     "Vniv",        "Vtri",            "Affine_Tri",
    "LIREALTI", "POLHIDE",     "POLHIDEOUT",   "POLDELTRIS",  "POLDELOUT",   "HIDEALLTRIS",     "ALLTRISVISIBLES",
    "REVERTTRI", "QVOLUMECALC", "CRBHAUTCAPA", "CARTEPENTES", "3DPERMUT",    "3DSUPPR",         "ADOUCIRTN",
    "APPROXPNT", "TNTRANSFORMZ", "OPTIMTRI",   "INJLICAR",    "STATTRIANG",  "STATTRIANGVISIBLES",
    "PROJSURPTSMNT", "CHEMINSURMNT", "EDITNUMEROT", "MDLNUMEROT"};

TEST_F(TerrainAnalyse, EveryTerrainFunctionRunsInAScript) {
  std::string script = "TriangulFXYZ\ngrille.xyz\n";
  for (const char* nom : kFonctions) script += std::string(nom) + "\n*cancel*\n";
  write("tout.scr", script);
  const Outcome o = zurerev("--script tout.scr");
  ASSERT_EQ(o.status, 0) << o.out;
  for (const char* nom : kFonctions) {
    const std::string message = std::string("C:") + nom + " : fonction non disponible dans cette version.";
    EXPECT_EQ(o.out.find(message), std::string::npos) << nom;
  }
}

}  // namespace
