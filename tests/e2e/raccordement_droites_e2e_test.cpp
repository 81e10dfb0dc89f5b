// C:CLOTHLARCL in zurerev on a drawing written by ezdxf: two perpendicular lines joined with the
// dialog's defaults. The saved drawing is checked with ezdxf against Fresnel integrals evaluated
// with mpmath (clothoid ends, arc, tangent points, split lines), then a clothoid of the bend is
// picked for C:REDRAWCLOTH, which rebuilds it from its drawing data with the same parameter and
// length.
#include <gtest/gtest.h>

#include <string>

#include "zurerev_run.h"

namespace {

const char* const kFabrique = R"(import ezdxf
doc = ezdxf.new('R2010')
msp = doc.modelspace()
msp.add_line((-1000, 0), (-10, 0), dxfattribs={'color': 3})
msp.add_line((0, 10), (0, 1000), dxfattribs={'color': 3})
doc.saveas('lignes.dxf')
)";

// The bend of reference: R = 200, each clothoid opening pi/8 (L = 2 R pi/8, A = sqrt(L R)).
const char* const kReference = R"(import math
from mpmath import mp, mpf, sqrt, pi, fresnelc, fresnels, sin, cos
mp.dps = 30
R = mpf(200); L = 2 * R * pi / 8; A = sqrt(L * R)
k = A * sqrt(pi)
def local(s):
    t = s / k
    return k * fresnelc(t), k * fresnels(t)
xL, yL = local(L)
c = yL + R * cos(L / (2 * R))
T = float(c + xL - R * sin(L / (2 * R)))   # the tangent points are T from the crossing
CENTRE = (-float(c), float(c))
E1 = (float(-T + xL), float(yL))
L, A = float(L), float(A)
def point1(s):
    x, y = local(mpf(s))
    return float(-T + x), float(y)
def clothoides(doc):
    res = []
    for e in doc.modelspace().query('LWPOLYLINE'):
        if not e.has_xdata('RIZIVIDUR4'):
            continue
        p = [(v[0], v[1]) for c, v in e.get_xdata('RIZIVIDUR4') if c == 1011]
        debut, fin, sommet, cDebut, cFin, origine, axeX = p[:7]
        a = math.dist(origine, axeX)
        r = math.dist(fin, cFin)
        res.append({'debut': debut, 'fin': fin, 'A': a, 'L': a * a / r, 'R': r, 'sommets': len(e)})
    return sorted(res, key=lambda k: k['debut'])
def proche(a, b, tol=1e-6):
    return math.dist(a, b) <= tol
)";

const char* const kVerifieRaccord = R"(import ezdxf, math
from reference import *
doc = ezdxf.readfile('raccord.dxf')
msp = doc.modelspace()
k = clothoides(doc)
assert len(k) == 2, k
for c in k:
    assert abs(c['L'] - L) < 1e-6 and abs(c['A'] - A) < 1e-6 and abs(c['R'] - 200) < 1e-6, c
assert abs(L - 157.08) < 5e-3 and abs(A - math.sqrt(157.08 * 200)) < 1e-2
assert proche(k[0]['debut'], (-T, 0)) and proche(k[1]['debut'], (0, T)), k
assert proche(k[0]['fin'], E1), (k[0]['fin'], E1)
[arc] = msp.query('ARC')
assert proche((arc.dxf.center.x, arc.dxf.center.y), CENTRE) and abs(arc.dxf.radius - 200) < 1e-9
assert abs((arc.dxf.end_angle - arc.dxf.start_angle) % 360 - 45) < 1e-9, (arc.dxf.start_angle, arc.dxf.end_angle)
assert proche((arc.start_point.x, arc.start_point.y), E1, 1e-6) or proche((arc.end_point.x, arc.end_point.y), E1, 1e-6)
points = sorted((p.dxf.location[0], p.dxf.location[1]) for p in msp.query('POINT'))
assert len(points) == 2 and proche(points[0], (-T, 0)) and proche(points[1], (0, T)), points
assert all(p.dxf.color == 1 for p in msp.query('POINT'))
# The lines run from their far ends to the crossing, split at the tangent points; the cross at
# the centre makes the other two.
morceaux = sorted(((round(l.dxf.start.x, 6), round(l.dxf.start.y, 6)), (round(l.dxf.end.x, 6), round(l.dxf.end.y, 6)))
                  for l in msp.query('LINE') if l.dxf.color == 3)
t = round(T, 6)
assert morceaux == sorted([((-1000.0, 0.0), (-t, 0.0)), ((-t, 0.0), (0.0, 0.0)),
                           ((0.0, 0.0), (0.0, t)), ((0.0, t), (0.0, 1000.0))]), morceaux
assert len([l for l in msp.query('LINE') if l.dxf.layer != 'Infos_Alignements']) == 6
# Where to pick clothoid 1 for the redraw: far along it, clear of the line.
x, y = point1(0.9 * L)
open('pointe.txt', 'w').write('%.9f,%.9f' % (x, y))
print('ok')
)";

const char* const kVerifieRedessin = R"(import ezdxf
from reference import *
avant = clothoides(ezdxf.readfile('raccord.dxf'))
apres = clothoides(ezdxf.readfile('redessin.dxf'))
assert len(apres) == 2, apres
for a, b in zip(avant, apres):
    assert abs(a['A'] - b['A']) < 1e-9 and abs(a['L'] - b['L']) < 1e-9, (a, b)
    assert proche(a['debut'], b['debut'], 1e-9) and proche(a['fin'], b['fin'], 1e-9)
    assert a['sommets'] == b['sommets']
print('ok')
)";

class RaccordementDeuxDroites : public ZurerevRun {};

TEST_F(RaccordementDeuxDroites, PerpendicularLinesWithTheDefaultsAndTheClothoidsReadBack) {
  write("fabrique.py", kFabrique);
  write("reference.py", kReference);
  write("verifie.py", kVerifieRaccord);
  write("verifie_redessin.py", kVerifieRedessin);
  ASSERT_EQ(py("fabrique.py").status, 0);
  write("raccord.scr", "CLOTHLARCL\n-500,0\n0,500\ndlg ok\nSAVEAS raccord.dxf\n");
  const Outcome r = zurerev("lignes.dxf --script raccord.scr");
  ASSERT_EQ(r.status, 0) << r.out;
  const Outcome v = py("verifie.py");
  ASSERT_EQ(v.status, 0) << v.out;
  EXPECT_NE(v.out.find("ok"), std::string::npos) << v.out;

  const Outcome pointe = run("cat " + (dir_ / "pointe.txt").string());
  write("redessin.scr", "REDRAWCLOTH\n" + pointe.out + "\nSAVEAS redessin.dxf\n");
  const Outcome r2 = zurerev("raccord.dxf --script redessin.scr");
  ASSERT_EQ(r2.status, 0) << r2.out;
  const Outcome v2 = py("verifie_redessin.py");
  EXPECT_EQ(v2.status, 0) << v2.out;
  EXPECT_NE(v2.out.find("ok"), std::string::npos) << v2.out;
}

}  // namespace
