# A closed traverse run anticlockwise (its measured angles the interior ones) with one blunder,
# computed here from its file by the textbook: the angular misclosure spread equally, the
# bearings carried, the compass rule; then where the blunder lies, by hand: beyond the angular
# tolerance (t sqrt(n)), the station where the traverse computed from its start both ways with the
# measured values agrees; otherwise the leg whose bearing is that of the linear misclosure.
# Arguments: the report, the traverse's file. Checks the report's final coordinates (0.1 mm), its
# angular misclosure and tolerance, and the station or leg it names against the ones found here
# and the one the blunder was put on ("faute", and "metres" for a distance). Prints "ok".
import json, math, re, sys
from lxml import etree

rapport = sys.argv[1]
d = json.load(open(sys.argv[2]))
k = math.pi / 200
x0, y0, nord, t = d['depart'][0], d['depart'][1], d['nord'], d['tolerance']
noms = [r[0] for r in d['rows']]
a = [r[1] for r in d['rows']]
dist = [r[2] for r in d['rows']]
n = len(a)

# Compass rule.
e = (sum(a) - (n - 2) * 200 + 200) % 400 - 200
g = [nord]
for i in range(1, n):
    g.append((g[-1] + a[i] - e / n + 200) % 400)
dx = [di * math.sin(gi * k) for gi, di in zip(g, dist)]
dy = [di * math.cos(gi * k) for gi, di in zip(g, dist)]
L = sum(dist)
pts = [(x0, y0)]
for i in range(n - 1):
    pts.append((pts[-1][0] + dx[i] - sum(dx) * dist[i] / L, pts[-1][1] + dy[i] - sum(dy) * dist[i] / L))

doc = etree.parse(rapport, etree.HTMLParser(recover=False, encoding='utf-8'))
finale = [[''.join(td.itertext()) for td in tr.xpath('td')] for tr in doc.xpath('//table')[-1].xpath('tr')]
assert len(finale) == n + 1, finale
for i in range(n):
    ligne = finale[i + 1]
    assert ligne[0] == noms[i - 1], (ligne, noms[i - 1])
    assert abs(float(ligne[1]) - pts[i][0]) < 1e-4 and abs(float(ligne[2]) - pts[i][1]) < 1e-4, (ligne, pts[i])

texte = ' '.join(''.join(p.itertext()) for p in doc.xpath('//p'))
tolerance = t * math.sqrt(n)
dit = re.search(r'Erreur angulaire=([-\d.]+) grades[ ,(]', texte)
assert dit and abs(float(dit[1]) - e) < 1e-5, (dit and dit[1], e)
if abs(e) > tolerance:
    assert 'au-delà de la tolérance de %.5f grades' % tolerance in texte, texte
    # Forward from the start along the first leg, backward along the last (its bearing the
    # first's less the start's angle, turned round), with the measured angles.
    avant, g1 = [(x0, y0)], nord
    for i in range(n):
        if i:
            g1 += a[i] + 200
        avant.append((avant[-1][0] + dist[i] * math.sin(g1 * k), avant[-1][1] + dist[i] * math.cos(g1 * k)))
    arriere, g2 = [(x0, y0)], nord - a[0] - 200
    for i in range(n - 1, -1, -1):
        arriere.insert(0, (arriere[0][0] - dist[i] * math.sin(g2 * k), arriere[0][1] - dist[i] * math.cos(g2 * k)))
        g2 -= a[i] + 200
    ecarts = [math.dist(p, q) for p, q in zip(avant, arriere)]
    station = min(range(n + 1), key=lambda i: ecarts[i]) % n
    assert noms[station - 1] == d['faute'], (noms[station - 1], d['faute'], ecarts)
    assert "L'angle mesuré en %s est probablement faux" % d['faute'] in texte, texte
    assert 'La fermeture linéaire suit' not in texte
else:
    assert 'tolérance %.5f grades' % tolerance in texte, texte
    f = (sum(dx), sum(dy))
    gf = math.atan2(f[0], f[1])
    ecart = lambda i: abs(math.remainder(gf - g[i] * k, math.pi))
    ligne = min(range(n), key=ecart)
    assert noms[ligne] == d['faute'], (noms[ligne], d['faute'])
    nommee = re.search(r'La fermeture linéaire suit le gisement de la ligne (\S+) → (\S+) \(écart ([\d.]+) grades, '
                       r'faute de ([-+\d.]+) m\) : sa distance est probablement fausse', texte)
    assert nommee and nommee[1] == noms[ligne - 1] and nommee[2] == noms[ligne], (nommee and nommee[0], texte)
    assert abs(float(nommee[3]) - ecart(ligne) / k) < 1e-4, (nommee[3], ecart(ligne) / k)
    faute = f[0] * math.sin(g[ligne] * k) + f[1] * math.cos(g[ligne] * k)
    assert abs(float(nommee[4]) - faute) < 1e-4 and abs(faute - d['metres']) < 0.02, (nommee[4], faute)
    assert 'est probablement faux' not in texte
print('ok')
