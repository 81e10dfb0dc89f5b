// Computed cross sections made into 3D geometry in zurerev, driven by scripts: a profile along a
// straight line with six stations, its computed set (a terrain list and "Projet Fini") written
// into the saved drawing's record with ezdxf as a computation leaves it; then C:PTRAVTOMNT,
// C:PTRAVTO3DFACES, C:LICAR and the outlines, their model checked by its own reading (the TIN
// check of C:LoadTri) and by tin.py, the drawing read back with ezdxf.
#include <gtest/gtest.h>

#include <string>

#include "terrain_run.h"
#include "tin_py.h"

namespace {

// calcule.dxf: base.dxf with the profile's computed set filled; terrain.dxf: the same with only
// the terrain list. At each station (x = 0, 20 .. 100 on the alignment y = 0, heading +x) the
// terrain section is flat at 100 + 0.01 x from -20 to 20, and the project's is a 10 m platform at
// 100 with 1/1 slopes 3 m wide down to 97 (kinds 19, 2, 2, 19).
const char* const kCalcul = R"(import ezdxf
from ezdxf.lldxf.types import DXFTag

def section(pk, ident, parent, couche, points, kinds):
    t = [DXFTag(40, 0.0), DXFTag(40, float(pk)), DXFTag(91, ident), DXFTag(91, parent), DXFTag(90, couche),
         DXFTag(40, float(pk)), DXFTag(40, 0.0), DXFTag(40, 0.0), DXFTag(90, len(kinds))]
    for (x1, y1), (x2, y2), k in zip(points, points[1:], kinds):
        t += [DXFTag(70, k), DXFTag(40, x1), DXFTag(40, x2), DXFTag(40, y1), DXFTag(40, y2)]
    return t

def liste(nom, parent, couche, forme):
    t = [DXFTag(91, parent), DXFTag(90, couche), DXFTag(300, nom), DXFTag(90, 6)]
    for i in range(6):
        pk = 20.0 * i
        points, kinds = forme(pk)
        t += section(pk, 5000 + 100 * couche + i, parent, couche, points, kinds)
    return t

def terrain(pk):
    z = 100.0 + 0.01 * pk
    return [(-20.0, z), (20.0, z)], [3]

def projet(pk):
    return [(-8.0, 97.0), (-5.0, 100.0), (0.0, 100.0), (5.0, 100.0), (8.0, 97.0)], [19, 2, 2, 19]

for sortie, avecProjet in (('calcule.dxf', True), ('terrain.dxf', False)):
    doc = ezdxf.readfile('base.dxf')
    tags = doc.layers.get('0').get_extension_dict()['ZUREREV4_TEMP_VREL_DATA'].tags
    idTerrain = tags[2].value
    # The empty set a new profile stores: eight sheet sizes, no name, no list, no station.
    vide = [(40, 0.0)] * 8 + [(90, 0)] * 3
    debuts = [i for i in range(len(tags) - len(vide) + 1)
              if [(t.code, t.value) for t in tags[i:i + len(vide)]] == vide]
    assert len(debuts) == 1, debuts
    i = debuts[0] + 9
    listes = liste('Terrain Naturel', idTerrain, 0, terrain)
    if avecProjet:
        listes += liste('Projet Fini', 101, 2, projet)
    tags[i:i + 1] = [DXFTag(90, 2 if avecProjet else 1)] + listes
    doc.saveas(sortie)
)";

// What the commands drew, read back with ezdxf.
const char* const kDessin = R"(import ezdxf
doc = ezdxf.readfile('sortie.dxf')
msp = doc.modelspace()
faces = msp.query('3DFACE')
print('faces', len(faces), sorted({f.dxf.layer for f in faces}))
groupes = [g for nom, g in doc.groups if nom.startswith('*')]
membres = {e.dxf.handle for g in groupes for e in g}
print('groupes', [len(g) for g in groupes], all(f.dxf.handle in membres for f in faces))
# Every face is a triangle (the fourth corner repeats the third) across one pair of stations.
ok = True
for f in faces:
    v = [f.dxf.vtx0, f.dxf.vtx1, f.dxf.vtx2, f.dxf.vtx3]
    xs = sorted({round(p.x, 6) for p in v[:3]})
    ok = ok and v[3] == v[2] and len(xs) == 2 and xs[1] - xs[0] == 20.0
print('triangles entre stations', ok)
# The alignment's line left out (colour by layer).
lignes = [l for l in msp.query('LINE') if l.dxf.color != 256]
debout = all(l.dxf.start.x == l.dxf.end.x and l.dxf.start.x in (0, 20, 40, 60, 80, 100) for l in lignes)
print('lignes', len(lignes), debout, sorted({l.dxf.color for l in lignes}))
l0 = [l for l in lignes if l.dxf.start.x == 40 and l.dxf.color == 19]
print('talus', sorted((round(l.dxf.start.y, 6), round(l.dxf.start.z, 6), round(l.dxf.end.y, 6), round(l.dxf.end.z, 6))
                      for l in l0))
for p in msp.query('LWPOLYLINE'):
    print('contour 2d', p.closed, [(round(x, 6), round(y, 6)) for x, y in p.get_points('xy')])
for p in msp.query('POLYLINE'):
    print('contour 3d', p.is_closed, p.is_3d_polyline, [tuple(round(c, 6) for c in v.dxf.location) for v in p.vertices])
)";

class Ptrav3d : public TerrainRun {
 protected:
  // base.dxf: the terrain, the alignment (0,0)-(100,0), the profile P1 with stations every 20 m.
  void SetUp() override {
    TerrainRun::SetUp();
    std::string points;
    for (int i = 0; i <= 12; ++i)
      for (int j = 0; j <= 6; ++j)
        points += std::to_string(-10.0 + 10.0 * i) + " " + std::to_string(-30.0 + 10.0 * j) + " " +
                  std::to_string(100.0 + 0.1 * i) + "\n";
    write("plat.xyz", points);
    const Outcome r = script(
        "TriangulFXYZ\nplat.xyz\n"
        "(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 100.0 0.0 0.0)))\n"
        "CREERPROFIL\n1\nP1\n50,0\nQ\n*cancel*\n"
        "FindPtrav\n20\n\nSAVEAS base.dxf\n");
    ASSERT_EQ(r.status, 0) << r.out;
    write("calcul.py", kCalcul);
    const Outcome c = py("calcul.py");
    ASSERT_EQ(c.status, 0) << c.out;
  }
};

TEST_F(Ptrav3d, ProjectLayerBecomesAModelFacesLinesAndOutlines) {
  const Outcome r = script(
      // "Projet Fini" into a terrain model, made current, its TIN written and read back.
      "PTRAVTOMNT\ndlg show\ndlg check 1300 1 1\ndlg ok\n"
      "GERERMNT\ndlg show\ndlg select 1223 1\ndlg click 1310\ndlg ok\n"
      "SaveTri\nprojet.tri\nLoadTri\nprojet.tri\n"
      "STATTRIANG\ndlg show\ndlg ok\n"
      // The same layer as 3D faces; the sections as lines; the project outline, plane and 3D.
      "PTRAVTO3DFACES\ndlg check 1300 1 1\ndlg ok\n"
      "LICAR\nLIMITESLICAR2D\nLIMITESLICAR3D\n"
      "SAVEAS sortie.dxf\n",
      "calcule.dxf");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("Prof en Trav vers MNT"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Profil P1 (Terrain Naturel)"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\nGenere Mnt pour ptrav [Projet Fini]"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("Genere Mnt pour ptrav [Terrain Naturel]"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("     0 Terrain Naturel\n     1 Profil P1 (Projet Fini)\n"), std::string::npos) << r.out;
  // Six sections of five points: 30 vertices, 2 (5 - 1) triangles for each of the 5 pairs; read
  // back whole through the consistency check of the TIN reader.
  const std::vector<std::string> blocs = statistiques(r.out);
  ASSERT_EQ(blocs.size(), 1u) << r.out;
  EXPECT_NE(blocs[0].find("Nombre de points:\t30"), std::string::npos) << blocs[0];
  EXPECT_NE(blocs[0].find("Nombre de triangles:\t40"), std::string::npos) << blocs[0];

  write("tin.py", kTin);
  write("verifie_tin.py", R"(from tin import Tin
t = Tin('projet.tri')
paires = [(p1, p2) for p1, p2, _, _ in t.e]
print('tin', len(t.v), len(t.t), len(set(paires)) == len(paires))
# Each station's edge of the platform is joined to the next station's by a strip.
a, b = t.sommet(20, 5), t.sommet(40, 5)
print('bande', t.arete(a, b), t.arete(t.sommet(20, -5), t.sommet(40, -5)))
)");
  const Outcome v = py("verifie_tin.py");
  ASSERT_EQ(v.status, 0) << v.out;
  EXPECT_NE(v.out.find("tin 30 40 True"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("bande True True"), std::string::npos) << v.out;

  write("dessin.py", kDessin);
  const Outcome d = py("dessin.py");
  ASSERT_EQ(d.status, 0) << d.out;
  EXPECT_NE(d.out.find("faces 40 ['Profil P1 (Projet Fini)']"), std::string::npos) << d.out;
  EXPECT_NE(d.out.find("groupes [40] True"), std::string::npos) << d.out;
  EXPECT_NE(d.out.find("triangles entre stations True"), std::string::npos) << d.out;
  // One line per segment of every section of both lists, upright at its station, coloured by kind.
  EXPECT_NE(d.out.find("lignes 30 True [2, 3, 19]"), std::string::npos) << d.out;
  EXPECT_NE(d.out.find("talus [(-5.0, 100.0, -8.0, 97.0), (8.0, 97.0, 5.0, 100.0)]"), std::string::npos) << d.out;
  // The project layer's outline: the left ends in station order, then the right ends back.
  const std::string gauche = "(0.0, 8.0), (20.0, 8.0), (40.0, 8.0), (60.0, 8.0), (80.0, 8.0), (100.0, 8.0)";
  const std::string droite = "(100.0, -8.0), (80.0, -8.0), (60.0, -8.0), (40.0, -8.0), (20.0, -8.0), (0.0, -8.0)";
  EXPECT_NE(d.out.find("contour 2d True [" + gauche + ", " + droite + "]"), std::string::npos) << d.out;
  EXPECT_NE(d.out.find("contour 3d True True [(0.0, 8.0, 97.0), (20.0, 8.0, 97.0)"), std::string::npos) << d.out;
}

TEST_F(Ptrav3d, OnlyTerrainListsGiveNoOutlineAndNothingChosenBuildsNothing) {
  const Outcome r = script(
      "LIMITESLICAR2D\nLIMITESLICAR3D\n"
      "PTRAVTOMNT\ndlg ok\nGERERMNT\ndlg show\ndlg ok\n"
      "PTRAVTO3DFACES\ndlg cancel\nSAVEAS sortie.dxf\n",
      "terrain.dxf");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out.find("Genere Mnt"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("     0 Terrain Naturel\n[1237]"), std::string::npos) << r.out;
  write("compte.py", R"(import ezdxf
msp = ezdxf.readfile('sortie.dxf').modelspace()
print('entites', len(msp.query('LWPOLYLINE POLYLINE 3DFACE')))
)");
  const Outcome c = py("compte.py");
  ASSERT_EQ(c.status, 0) << c.out;
  EXPECT_NE(c.out.find("entites 0"), std::string::npos) << c.out;
}

}  // namespace
