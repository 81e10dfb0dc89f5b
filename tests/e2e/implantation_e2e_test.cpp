// The automatic stake-out in zurerev, driven by scripts: three stations (code 100) and a polyline
// of a line and an arc, (implantauto (ssget "X")) with dialogs 132 and 129; the text report, the
// HTML report (parsed with lxml) and the table and schematic drawn (read with ezdxf) are checked
// against bearings and distances computed here from the coordinates. A clothoid drawn by
// DRWCLOTH is densified on the curve itself, checked against its Fresnel integrals (mpmath).
#include <gtest/gtest.h>

#include <string>

#include "survey_fixture.h"

namespace {

// The design: a line north from (50, 0) to (50, 300), then a quarter circle turning right to
// (150, 400) around (150, 300). Drawn by ezdxf.
const char* const kFabrique = R"(import ezdxf, math
doc = ezdxf.new('R2010')
doc.modelspace().add_lwpolyline([(50, 0, 0), (50, 300, -math.tan(math.pi / 8)), (150, 400, 0)], format='xyb')
doc.saveas('projet.dxf')
)";

// What the stake-out must give, computed from the coordinates alone: the points (every 100 on the
// line, every 0.2 rad on the arc of radius 100 from its end back to its start), each staked out
// from its nearest station, each station oriented on its nearest other station.
const char* const kAttendu = R"(import math
STATIONS = {'S1': (0.0, 0.0), 'S2': (0.0, 250.0), 'S<3>&': (200.0, 450.0)}
def gis(a, b):
    g = math.atan2(b[0] - a[0], b[1] - a[1]) * 200 / math.pi
    return g + 400 if g < 0 else g
def points():
    pts = [(50.0, 100.0 * k) for k in range(4)]
    t = math.pi / 2
    while t < math.pi:
        pts.append((150 + 100 * math.cos(t), 300 + 100 * math.sin(t)))
        t += 0.2
    return pts
def reference(s):
    return min((n for n in STATIONS if n != s), key=lambda n: math.dist(STATIONS[s], STATIONS[n]))
def station(p):
    return min(STATIONS, key=lambda n: math.dist(STATIONS[n], p))
def attendu():
    res = {}
    for p in points():
        s = station(p)
        r = reference(s)
        S, R = STATIONS[s], STATIONS[r]
        res[p] = (s, r, (gis(S, p) - gis(S, R)) % 400, math.dist(S, p))
    return res
def trouve(x, y, tol=6e-5):
    [p] = [p for p in attendu() if abs(p[0] - x) < tol and abs(p[1] - y) < tol]
    return p
)";

// The text report, line by line.
const char* const kTexte = R"(from attendu import *
lignes = open('implantation.txt', encoding='cp1252').read().split('\n')
assert '\r' not in ''.join(l.rstrip('\r') for l in lignes)
lignes = [l.rstrip('\r') for l in lignes]
vus, station = {}, None
for l in lignes:
    c = l.split('\t')
    if l.startswith('Implantation à partir de'):
        station = c[1]
    elif l.startswith('Station de référence '):
        nom = l[len('Station de référence '):].split(' (')[0]
        assert nom == reference(station), (l, station)
        S, R = STATIONS[station], STATIONS[nom]
        assert float(c[1]) == R[0] and float(c[3].rstrip(' )')) == R[1], l
        assert abs(float(c[5]) - gis(S, R)) < 5e-5, l
    elif l.startswith('P&'):
        p = trouve(float(c[3]), float(c[4]))
        s, r, angle, d = attendu()[p]
        assert s == station, (l, s)
        assert abs(float(c[1]) - angle) < 5e-5 and abs(float(c[2]) - d) < 5e-5, (l, angle, d)
        vus[p] = c[0]
assert len(vus) == len(attendu()) == 12, vus
assert len(set(vus.values())) == 12
# A point due east of a station oriented on a station due north.
assert 'P&1\t100.0000\t50.0000\t50.0000\t0.0000' in lignes, lignes
print('ok')
)";

// The HTML report: one table per station, the names given back as written.
const char* const kHtml = R"(from attendu import *
from lxml import etree
brut = open('implantation.html', 'rb').read()
assert b'S&lt;3&gt;&amp;' in brut and b'P&amp;' in brut
doc = etree.parse('implantation.html', etree.HTMLParser(recover=False, encoding='utf-8'))
titres = [''.join(p.itertext()) for p in doc.xpath('//p[@class="titre"]')]
nombres = [sum(1 for v in attendu().values() if v[0] == s) for s in STATIONS]
assert titres == ['Implantation à partir de %s (%d points visés)' % (s, n) for s, n in zip(STATIONS, nombres)], titres
vus = 0
for station, table in zip(['S1', 'S2', 'S<3>&'], doc.xpath('//table')):
    rangs = [[''.join(td.itertext()) for td in tr.xpath('td')] for tr in table.xpath('tr')]
    assert rangs[0] == ['N°', 'Angle (gr)', 'Distance', 'X', 'Y'], rangs[0]
    for nom, angle, d, x, y in rangs[1:]:
        s, r, a, dist = attendu()[trouve(float(x), float(y))]
        assert s == station and nom.startswith('P&'), (station, nom, s)
        assert abs(float(angle) - a) < 5e-5 and abs(float(d) - dist) < 5e-5, (nom, angle, a)
        vus += 1
assert vus == 12
print('ok')
)";

// The table and the schematic drawn, read back with ezdxf.
const char* const kDessin = R"(from attendu import *
import ezdxf, re
doc = ezdxf.readfile('implantation.dxf')
msp = doc.modelspace()
textes = list(msp.query('TEXT'))
# The table: rows of five texts aligned right on one baseline, the first a point's name.
lignes = 0
for t in textes:
    if t.dxf.halign != 2 or not t.dxf.text.startswith('P&'):
        continue
    y = t.dxf.align_point.y
    rang = sorted((u for u in textes if u.dxf.halign == 2 and abs(u.dxf.align_point.y - y) < 1e-9),
                  key=lambda u: u.dxf.align_point.x)
    nom, angle, d, x, yy = [u.dxf.text for u in rang]
    s, r, a, dist = attendu()[trouve(float(x), float(yy))]
    assert abs(float(angle) - a) < 5e-5 and abs(float(d) - dist) < 5e-5, (nom, angle, a)
    lignes += 1
assert lignes == 12, lignes
# The schematic: for every point the label "D=... A=... gr" along the station's line to it,
# 0.2 h to its left, and its name at the point; an arrow from each station to its reference.
h = 2.0
etiquettes = 0
for p, (s, r, a, dist) in attendu().items():
    S = STATIONS[s]
    t = math.atan2(p[1] - S[1], p[0] - S[0])
    m = ((S[0] + p[0]) / 2 - 0.2 * h * math.sin(t), (S[1] + p[1]) / 2 + 0.2 * h * math.cos(t))
    [e] = [u for u in textes if u.dxf.text.startswith('D=') and math.dist((u.dxf.align_point.x, u.dxf.align_point.y), m) < 1e-6]
    D, A = map(float, re.match(r'D=(\S+) A=(\S+) gr', e.dxf.text).groups())
    assert abs(D - dist) < 5e-4 and abs(A - a) < 5e-5, (e.dxf.text, dist, a)
    assert abs(math.degrees(t) % 360 - e.dxf.rotation % 360) < 1e-6
    etiquettes += 1
assert etiquettes == 12
fleches = [f for f in msp.query('LWPOLYLINE') if len(f) == 4 and not f.closed]
assert sorted(tuple(f.get_points('xy')[0]) for f in fleches) == sorted(STATIONS.values()), fleches
for f in fleches:
    pts = f.get_points('xyseb')
    [s] = [n for n, v in STATIONS.items() if v == pts[0][:2]]
    assert pts[3][:2] == STATIONS[reference(s)], (s, pts)
    assert pts[1][2] == 2.4 and pts[1][3] == 0
# One group per set-up, its entities in one colour.
groupes = list(doc.groups)
assert len(groupes) == 3, len(groupes)
assert sorted({e.dxf.color for e in g[1]}.pop() for g in groupes) == [1, 2, 3]
print('ok')
)";

TEST_F(CommandesTopo, ImplantautoStakesOutALineAndAnArcFromThreeStations) {
  write("fabrique.py", kFabrique);
  ASSERT_EQ(py("fabrique.py").status, 0);
  const std::string stations =
      "(zrtopo_ajouter \"LEVE\" \"S1\" 100 0.0 0.0 0.0)\n"
      "(zrtopo_ajouter \"LEVE\" \"S2\" 100 0.0 250.0 0.0)\n"
      "(zrtopo_ajouter \"LEVE\" \"S<3>&\" 100 200.0 450.0 0.0)\n"
      "(zrtopo_ajouter \"LEVE\" \"B1\" 1 300.0 300.0 0.0)\n";
  const Outcome r = zurerevTopo(
      "projet.dxf",
      stations +
          // The HTML report alone first: the drawn outputs would join the design of a second run.
          "(implantauto (ssget \"X\"))\n"
          "dlg set 1179 P&\ndlg check 1188 1\ndlg set 1187 100\ndlg set 1186 20\ndlg ok\n"
          "dlg check 1158 0\ndlg check 1163 0\ndlg click 1148\ndlg ok\ndlg file implantation.html\n"
          // Then the text report, the table and the schematic, with the same settings.
          "(implantauto (ssget \"X\"))\n"
          "dlg show\ndlg ok\n"
          "dlg select 1160 0 1 2\ndlg show\ndlg ok\ndlg file implantation.txt\n500,0\n"
          "SAVEAS implantation.dxf\n");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out.find("non disponible"), std::string::npos) << r.out;
  // Dialog 132 offers the codes the table's points bear; 129 lists the stations with their
  // references and point counts.
  EXPECT_NE(r.out.find(" 100 Station (3 pts)"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("   1 Point topo (1 pts)"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("S<3>&    | S2  | 4"), std::string::npos) << r.out;
  write("attendu.py", kAttendu);
  for (const auto& [script, texte] : {std::pair{"texte.py", kTexte}, {"page.py", kHtml}, {"dessin.py", kDessin}}) {
    write(script, texte);
    const Outcome v = py(script);
    EXPECT_EQ(v.status, 0) << script << "\n" << v.out;
    EXPECT_NE(v.out.find("ok"), std::string::npos) << script << "\n" << v.out;
  }
  // The drawing with its table, schematic and groups reads back clean.
  const Outcome audit = py("-m ezdxf audit implantation.dxf");
  EXPECT_EQ(audit.status, 0) << audit.out;
  EXPECT_NE(audit.out.find("No errors found"), std::string::npos) << audit.out;
}

// The clothoid of DRWCLOTH (origin (0, 0), A = 100, from a straight start to radius 100): its
// points by chord error lie on the curve, and between two of them the curve keeps within the
// error of their chord.
const char* const kClothoide = R"(import math, mpmath
A, E = 100.0, 0.05
k = A * math.sqrt(math.pi)
def c(s):
    return (k * float(mpmath.fresnelc(s / k)), k * float(mpmath.fresnels(s / k)))
def abscisse(p):
    # The nearest abscissa: coarse, then refined by bisection on the tangent's sign.
    s = min((i * 0.5 for i in range(201)), key=lambda s: math.dist(c(s), p))
    a, b = max(s - 0.5, 0.0), min(s + 0.5, 100.0)
    for _ in range(60):
        m = (a + b) / 2
        t = (math.cos(m * m / (2 * A * A)), math.sin(m * m / (2 * A * A)))
        q = c(m)
        if (p[0] - q[0]) * t[0] + (p[1] - q[1]) * t[1] > 0: a = m
        else: b = m
    return (a + b) / 2
pts = []
for l in open('clothoide.txt', encoding='cp1252').read().split('\n'):
    f = l.rstrip('\r').split('\t')
    if l.startswith('K'):
        pts.append((float(f[3]), float(f[4])))
assert len(pts) >= 5, pts
s = sorted(abscisse(p) for p in pts)
for p in pts:
    assert math.dist(c(abscisse(p)), p) < 8e-5, p
assert abs(s[0]) < 1e-3 and abs(s[-1] - 100) < 1e-3, s
for a, b in zip(s, s[1:]):
    pa, pb = c(a), c(b)
    corde = math.dist(pa, pb)
    for j in range(1, 20):
        m = c(a + (b - a) * j / 20)
        ecart = abs((pb[0] - pa[0]) * (m[1] - pa[1]) - (pb[1] - pa[1]) * (m[0] - pa[0])) / corde
        assert ecart <= E + 1e-4, (a, b, ecart)
print('ok', len(pts))
)";

TEST_F(CommandesTopo, ImplantautoDensifiesAClothoidOnTheCurve) {
  const Outcome r = zurerevTopo(
      "",
      "DRWCLOTH\n0,0\n100\n0\n100\n0\n"
      "(zrtopo_ajouter \"LEVE\" \"S1\" 100 50.0 -30.0 0.0)\n"
      "(zrtopo_ajouter \"LEVE\" \"S2\" 100 0.0 -30.0 0.0)\n"
      // The clothoid's polyline alone, not its annotations.
      "(implantauto (ssget \"X\" '((0 . \"LWPOLYLINE\") (8 . \"0\"))))\n"
      "dlg set 1179 K\ndlg click 1182\ndlg set 1183 0.05\ndlg ok\n"
      "dlg check 1158 0\ndlg check 1163 0\ndlg ok\ndlg file clothoide.txt\n");
  ASSERT_EQ(r.status, 0) << r.out;
  write("clothoide.py", kClothoide);
  const Outcome v = py("clothoide.py");
  EXPECT_EQ(v.status, 0) << v.out;
  EXPECT_NE(v.out.find("ok"), std::string::npos) << v.out;
}

// What the function refuses: a cancelled dialog 132, an argument that is no selection set, a
// design of one point; each fails the LISP call after saying why, and leaves the drawing alone.
TEST_F(CommandesTopo, ImplantautoRefusals) {
  const Outcome r = zurerevTopo("",
                                "(entmake '((0 . \"POINT\") (10 10.0 10.0 0.0)))\n"
                                "(setq r1 (implantauto (ssget \"X\")))\ndlg cancel\n"
                                "(setq r2 (implantauto 12))\ndlg ok\n"
                                "(setq r3 (implantauto (ssget \"X\")))\ndlg ok\n"
                                "(list r1 r2 r3)\n");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("un jeu de sélection est attendu"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("au moins deux points distincts"), std::string::npos) << r.out;
}

}  // namespace
