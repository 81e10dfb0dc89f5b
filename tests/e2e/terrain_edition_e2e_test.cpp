// The terrain model edited in zurerev as a surveyor does it from scripts, on a TIN of a real point
// set: a polyline breakline forced into the model, sections along lines (3D polyline and folded
// profile), then triangles deleted, added and flipped, faces deleted and flipped, altitudes
// shifted; each state saved as a ".TRI" file and checked by a reader of that format in python,
// the drawings read back by ezdxf.
#include <gtest/gtest.h>

#include <string>

#include "tin_py.h"
#include "zurerev_run.h"

namespace {

const char* const kLeve = "873065.855 5287382.850";  // the first points of the file, vertices
const char* const kV3 = "827128.965,5336151.483";

// Between the two runs: the second script, from the model left by the first.
const char* const kSuite = R"(from tin import Tin
t1, t2 = Tin('t1.tri'), Tin('t2.tri')
sous = t1.sous(780000.5, 5330000.5)
assert len(sous) == 1 and len(t2.t) == len(t1.t) - 1 and not t2.sous(780000.5, 5330000.5)
a, b, c = t1.coins(sous[0])
v = t2.v
lignes = ['LoadTri', 't2.tri']
for i, s in enumerate((a, b, c)):
    lignes.append('(entmake \'((0 . "POINT") (10 %.3f %.3f %.3f)))' % (v[s][0], v[s][1], v[s][2] + (1 if i == 2 else 0)))
lignes += ['AddTri'] + ['%.3f,%.3f' % (v[s][0], v[s][1]) for s in (a, b, c)] + ['SaveTri', 't3.tri']
# Two flippable inner edges apart from each other: one picked for Permut, one between 3D faces.
choix = []
for i in range(len(t2.e)):
    r = t2.permutable(i)
    if r and r[0] and all(not set(t2.e[i][:2]) & set(t2.e[j][:2]) for j in choix):
        choix.append(i)
    if len(choix) == 3:
        break
e1, e2, e3 = choix
def milieu(i):
    p, q = v[t2.e[i][0]], v[t2.e[i][1]]
    return '%.6f,%.6f' % ((p[0] + q[0]) / 2, (p[1] + q[1]) / 2)
def face(t):
    s = [v[k] for k in t2.coins(t)]
    return '(entmake \'((0 . "3DFACE") (10 %r %r %r) (11 %r %r %r) (12 %r %r %r) (13 %r %r %r)))' % (
        s[0] + s[1] + s[2] + s[2])
lignes += ['Permut', milieu(e1), '', 'SaveTri', 't4.tri']
lignes += [face(t2.e[e2][2]), face(t2.e[e2][3]), '3DPERMUT', milieu(e2), '', 'SaveTri', 't5.tri']
lignes += [face(t2.e[e3][2]), '3DSUPPR', 'd', '', 'SaveTri', 't6.tri']
lignes += ['TNTRANSFORMZ', '1', '10', 'SaveTri', 't7.tri', 'SAVEAS suite.dxf']
open('suite.scr', 'w').write('\n'.join(lignes) + '\n')
open('choix.txt', 'w').write('%d %d %d %d %d %d\n' % (a, b, c, e1, e2, e3))
)";

const char* const kVerifie = R"(import ezdxf
from tin import Tin
t0, t1 = Tin('t0.tri'), Tin('t1.tri')
v1, v2, v3 = (t0.sommet(873065.855, 5287382.850), t0.sommet(704019.322, 5418028.785), t0.sommet(827128.965, 5336151.483))
print('avant', t0.arete(v1, v2), t0.arete(v2, v3))
print('apres', t1.arete(v1, v2), t1.arete(v2, v3), len(t1.v) == len(t0.v))
doc = ezdxf.readfile('premier.dxf')
p3 = [list(p.points()) for p in doc.modelspace().query('POLYLINE') if p.is_3d_polyline]
z = max(abs(q[2] - t0.v[t0.sommet(q[0], q[1])][2]) for q in p3[1])
print('coupes', len(p3), len(p3[0]) > 20, len(p3[1]), z < 1e-6)
profils = [p for p in doc.modelspace().query('LWPOLYLINE')]
print('profil', len(profils), profils[0].closed if profils else None)

a, b, c, e1, e2, e3 = map(int, open('choix.txt').read().split())
t2, t3, t4, t5, t6, t7 = (Tin('t%d.tri' % i) for i in range(2, 8))
print('addtri', len(t3.t) == len(t2.t) + 1, tuple(sorted((a, b, c))) in t3.triangles(), t3.v[c][2] - t2.v[c][2])
def retournee(avant, apres, i):
    ok, o1, o2 = avant.permutable(i)
    return apres.arete(o1, o2) and not apres.arete(*avant.e[i][:2])
print('permut', retournee(t3, t4, e1), t4.triangles() - t3.triangles() != set())
print('3dpermut', retournee(t4, t5, e2))
doc = ezdxf.readfile('suite.dxf')
faces = [tuple(sorted(t5.sommet(p.x, p.y) for p in (f.dxf.vtx0, f.dxf.vtx1, f.dxf.vtx2))) for f in doc.modelspace().query('3DFACE')]
print('faces', len(faces), all(f in t7.triangles() for f in faces))
print('3dsuppr', len(t6.t) == len(t5.t) - 1, len(t6.triangles() - t5.triangles()) == 0)
utilises = {s for e in t6.e for s in e[:2]}
print('transformz', all(abs(t7.v[i][2] - t6.v[i][2] - 10) < 1e-9 for i in utilises))
)";

class TerrainEdition : public ZurerevRun {
 protected:
  void SetUp() override {
    ZurerevRun::SetUp();
    // The first 1000 points of a real point set.
    write("leve.xyz", premieresLignes("terrain/tb_rand_10k.xyz", 1000));
    write("tin.py", kTin);
  }
};

TEST_F(TerrainEdition, BreaklineSectionsAndHandEditsOnARealTin) {
  const std::string v1 = std::string(kLeve), v1xy = "873065.855,5287382.850";
  // The first run: triangulation, a section before and after a breakline is forced, a folded
  // profile, a triangle deleted.
  write("premier.scr", std::string("TriangulFXYZ\nleve.xyz\nSaveTri\nt0.tri\n") +
                           "(entmake '((0 . \"LINE\") (10 " + v1 + " 0.0) (11 704019.322 5418028.785 0.0)))\n"
                           "PROJETERSURMNT\n" + v1xy + "\n"
                           "(entmake '((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") (100 . \"AcDbPolyline\") (90 . 3) "
                           "(70 . 0) (10 " + v1 + ") (10 704019.322 5418028.785) (10 827128.965 5336151.483)))\n"
                           "INJLICAR\nd\n\nSaveTri\nt1.tri\n(entdel (entlast))\n"
                           "(entmake '((0 . \"LINE\") (10 704019.322 5418028.785 0.0) (11 827128.965 5336151.483 0.0)))\n"
                           "PROJETERSURMNT\n" + kV3 + "\n"
                           "(entmake '((0 . \"LINE\") (10 827128.965 5336151.483 0.0) (11 771120.637 5268105.216 0.0)))\n"
                           "QPRELEV\n771120.637,5268105.216\n\n\n"
                           "Deltri\n780000.5,5330000.5\nSaveTri\nt2.tri\nSAVEAS premier.dxf\n");
  const Outcome premier = zurerev("--script premier.scr");
  ASSERT_EQ(premier.status, 0) << premier.out;

  write("suite.py", kSuite);
  const Outcome suite = py("suite.py");
  ASSERT_EQ(suite.status, 0) << suite.out;
  const Outcome second = zurerev("--script suite.scr");
  ASSERT_EQ(second.status, 0) << second.out;

  write("verifie.py", kVerifie);
  const Outcome v = py("verifie.py");
  ASSERT_EQ(v.status, 0) << v.out;
  // The breakline's sides were not edges and are now; no vertex was added.
  EXPECT_NE(v.out.find("avant False False"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("apres True True True"), std::string::npos) << v.out;
  // The section across the model crosses many edges; along the forced edge it has its two ends,
  // at the heights of those vertices.
  EXPECT_NE(v.out.find("coupes 2 True 2 True"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("profil 1 True"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("addtri True True 1.0"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("permut True True"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("3dpermut True"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("faces 2 True"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("3dsuppr True True"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("transformz True"), std::string::npos) << v.out;
}

}  // namespace
