// The clothoid commands of the terrain plug-in in zurerev, driven by scripts: C:DRWCLOTH draws a
// polyline carrying its defining points and annotated on "Infos_Alignements", C:REDRAWCLOTH draws
// the same curve in its place, C:INFOSCLOTH turns the annotations off; the connection commands
// join the lines, circles and arcs of a drawing written by ezdxf with the given radii and common
// tangents. The saved drawings are read back with ezdxf.
#include <gtest/gtest.h>

#include <string>

#include "zurerev_run.h"

namespace {

// Reading the clothoid polylines of a drawing: their vertices and their five defining points
// (start, end, tangent vertex, centres of curvature at the start and at the end).
const char* const kLecture = R"(import ezdxf, math
def clothoides(doc):
    res = []
    for e in doc.modelspace().query('LWPOLYLINE'):
        if not e.has_xdata('RIZIVIDUR4'):
            continue
        tags = list(e.get_xdata('RIZIVIDUR4'))
        assert tags[0] == (1071, 123411412), tags[0]
        points = [(v[0], v[1]) for c, v in tags if c == 1011]
        res.append({'sommets': [tuple(p) for p in e.get_points('xy')], 'points': points[:5]})
    return res
def dist(a, b):
    return math.hypot(a[0] - b[0], a[1] - b[1])
def proche(a, b, tol=1e-6):
    return dist(a, b) <= tol
def calque(doc, nom):
    return sorted(e.dxftype() for e in doc.modelspace() if e.dxf.layer == nom)
)";

class Clothoides : public ZurerevRun {
 protected:
  // Runs the script on the drawings, then the python check, which prints "ok" when it holds.
  void verifier(const std::string& script, const char* verification, const std::string& dessins = "") {
    write("lecture.py", kLecture);
    write("verifie.py", verification);
    write("travail.scr", script);
    const Outcome r = zurerev(dessins + " --script travail.scr");
    ASSERT_EQ(r.status, 0) << r.out;
    const Outcome v = py("verifie.py");
    EXPECT_EQ(v.status, 0) << v.out;
    EXPECT_NE(v.out.find("ok"), std::string::npos) << v.out;
  }
};

// DRWCLOTH from (0, 0) with A = 100, from a straight start to radius 100 (after one ended by a
// parameter of 0), then redrawn, then drawn again without annotations.
const char* const kVerifieDessin = R"(import ezdxf
from lecture import *
a = ezdxf.readfile('dessin.dxf')
[k] = clothoides(a)
debut, fin, sommet, centreDebut, centreFin = k['points']
assert proche(debut, (0, 0), 1e-12) and proche(centreDebut, debut, 1e-12), k['points']
assert proche(fin, (97.5287688200345, 16.3714047375701), 1e-9), fin
assert proche(sommet, (67.5611134607274, 0), 1e-9), sommet
assert proche(centreFin, (49.5862149596142, 104.129660926607), 1e-9), centreFin
assert k['sommets'][0] == debut and k['sommets'][-1] == fin
assert calque(a, 'Infos_Alignements') == ['LINE', 'LINE', 'LWPOLYLINE', 'TEXT', 'TEXT'], calque(a, 'Infos_Alignements')
textes = sorted(e.dxf.text for e in a.modelspace().query('TEXT'))
assert textes == ['A=100.0000 S= 0.00 R=INF ', 'A=100.0000 S=100.000 R=100.000'], textes
assert a.layers.get('Infos_Alignements').color == 7
[g] = [g for _, g in a.groups]
assert len(g) == 6

b = ezdxf.readfile('redessin.dxf')
[r] = clothoides(b)
assert len(r['sommets']) == len(k['sommets'])
assert all(proche(p, q, 1e-9) for p, q in zip(r['sommets'], k['sommets']))
assert all(proche(p, q, 1e-9) for p, q in zip(r['points'], k['points']))
assert calque(b, 'Infos_Alignements') == calque(a, 'Infos_Alignements'), calque(b, 'Infos_Alignements')
assert len(b.modelspace()) == len(a.modelspace())
assert [len(g) for _, g in b.groups] == [6]

c = ezdxf.readfile('sans_infos.dxf')
assert len(clothoides(c)) == 2
assert calque(c, 'Infos_Alignements') == calque(a, 'Infos_Alignements')
assert sorted(len(g) for _, g in c.groups) == [1, 6]
print('ok')
)";

TEST_F(Clothoides, DrawnClothoidCarriesItsPointsAndIsRedrawnInPlace) {
  // A parameter of 0 ends the first DRWCLOTH quietly: the script goes on.
  verifier("DRWCLOTH\n0,0\n0\nDRWCLOTH\n0,0\n100\n0\n100\n0\nSAVEAS dessin.dxf\n"
           // Picked on the curve half-way along, away from the annotations.
           "REDRAWCLOTH\n49.9219314936603,2.08100934017736\nSAVEAS redessin.dxf\n"
           "INFOSCLOTH\ndlg check 1306 0\ndlg check 1307 0\ndlg check 1305 0\ndlg ok\n"
           "DRWCLOTH\n0,200\n100\n0\n100\n0\nSAVEAS sans_infos.dxf\n",
           kVerifieDessin);
}

// Lines are typed; circles and arcs, written by ezdxf, are picked on their curve.
const char* const kFabrique = R"(import ezdxf
doc = ezdxf.new('R2010')
msp = doc.modelspace()
msp.add_circle((2000, 0), 300)
msp.add_arc((2306, 30), 260, 0, 180)
for x in (3500, 5500):
    msp.add_circle((x, 0), 150)
    msp.add_circle((x + 500, 60), 180)
doc.saveas('cercles.dxf')
)";

const char* const kRaccords =
    // Line to circle, the circle on the left of the line, then on its right.
    "CLOTHLICERCLE\n100,50\n400,350\n147.46951672795062,302.53048327204938\n120\n"
    "CLOTHLICERCLE\n1100,50\n1400,350\n1352.5304832720494,97.46951672795062\n120\n"
    // Circle, then arc, through an arc of radius 100.
    "CLOTHARCARCARC\n2000,300\n150\n2306,290\n170\n100\n"
    // Two circles through an inflection point: C shape, S shape.
    "CLOTHALAC\n3500,150\n120\n4000,240\n140\n"
    "CLOTHALAS\n5500,150\n120\n6000,240\n140\n"
    // From a straight start to radius 100 along its end points and tangent vertex.
    "CLOTHSELONTGTES\n7000,0\n7097.5287688200345,16.371404737570059\n7067.561113460727,0\n\n100\n"
    "SAVEAS raccords.dxf\n";

const char* const kVerifieRaccords = R"(import ezdxf, math
from lecture import *
doc = ezdxf.readfile('raccords.dxf')
msp = doc.modelspace()
toutes = clothoides(doc)
def zone(x0, x1):
    return [k for k in toutes if x0 <= k['points'][0][0] <= x1]
def rayons(k):
    d, f, s, cd, cf = k['points']
    return dist(d, cd), dist(f, cf)
def sur_droite(p, a, b, tol=1e-6):
    return abs((b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0])) / dist(a, b) <= tol
def cote(p, a, b):
    return (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0])
# The end of k at radius R osculates the circle (C, R): same centre, same radius.
def finit_sur(k, C, R):
    d, f, s, cd, cf = k['points']
    return (proche(cd, C) and abs(dist(d, C) - R) <= 1e-6) or (proche(cf, C) and abs(dist(f, C) - R) <= 1e-6)

# Line to circle: straight and on the line at the start, tangent to the circle at the end.
for x0, P1, P2, C in ((0, (100, 50), (400, 350), (147.46951672795062, 302.53048327204938)),
                      (1000, (1100, 50), (1400, 350), (1352.5304832720494, 97.46951672795062))):
    [k] = zone(x0, x0 + 550)
    d, f, s, cd, cf = k['points']
    assert rayons(k)[0] == 0 and sur_droite(d, P1, P2) and sur_droite(s, P1, P2), k['points']
    assert finit_sur(k, C, 120), k['points']
    assert cote(f, P1, P2) * cote(C, P1, P2) > 0

# Circle and arc through an arc of radius 100 between the two clothoids.
K = zone(1600, 2700)
assert len(K) == 2, K
[arc] = [a for a in msp.query('ARC') if a.dxf.radius == 100]
U = (arc.dxf.center.x, arc.dxf.center.y)
k1 = [k for k in K if finit_sur(k, (2000, 0), 300)]
k2 = [k for k in K if finit_sur(k, (2306, 30), 260)]
assert len(k1) == 1 and len(k2) == 1, [k['points'] for k in K]
assert all(finit_sur(k, U, 100) for k in K), U
extremites = [(U[0] + 100 * math.cos(math.radians(a)), U[1] + 100 * math.sin(math.radians(a)))
              for a in (arc.dxf.start_angle, arc.dxf.end_angle)]
bouts = [k['points'][1] if proche(k['points'][4], U) else k['points'][0] for k in K]
assert all(any(proche(e, b) for b in bouts) for e in extremites), (extremites, bouts)

# Two circles through an inflection point: both clothoids start there, on one tangent line;
# the circles lie on one side of it (C) or on either side (S).
for x0, signe in ((3200, 1), (5200, -1)):
    K = zone(x0, x0 + 1200)
    assert len(K) == 2, K
    C1, C2 = (x0 + 300, 0), (x0 + 800, 60)
    [k1] = [k for k in K if finit_sur(k, C1, 150)]
    [k2] = [k for k in K if finit_sur(k, C2, 180)]
    assert rayons(k1)[0] == 0 and rayons(k2)[0] == 0
    i1, t1 = k1['points'][0], k1['points'][2]
    assert sur_droite(k2['points'][0], i1, t1) and sur_droite(k2['points'][2], i1, t1)
    assert cote(C1, i1, t1) * cote(C2, i1, t1) * signe > 0
    droites = [l for l in msp.query('LINE') if x0 <= l.dxf.start.x <= x0 + 1200 and l.dxf.layer != 'Infos_Alignements']
    assert len(droites) == (0 if proche(i1, k2['points'][0]) else 1)

# From its end points and tangent vertex: the given radii and points.
[k] = zone(6900, 7300)
d, f, s, cd, cf = k['points']
assert proche(d, (7000, 0)) and rayons(k)[0] == 0 and abs(rayons(k)[1] - 100) <= 1e-6, k['points']
assert proche(f, (7097.5287688200345, 16.371404737570059)) and proche(s, (7067.561113460727, 0)), k['points']
assert len(toutes) == 9, len(toutes)
print('ok')
)";

TEST_F(Clothoides, ConnectionCommandsJoinLinesAndCirclesWithTheGivenRadii) {
  write("fabrique.py", kFabrique);
  ASSERT_EQ(py("fabrique.py").status, 0);
  verifier(kRaccords, kVerifieRaccords, "cercles.dxf");
}

}  // namespace
