# The report of an open traverse read with lxml (a parse error fails), its final table compared
# with the compass rule computed here from the same observations.
import json, math, sys
from lxml import etree
raw = open('rapport.html', 'rb').read()
doc = etree.parse('rapport.html', etree.HTMLParser(recover=False, encoding='utf-8'))
d = json.load(open('traverse.json'))
assert b'P&lt;1&gt;&amp;' in raw, 'the name is escaped'
tables = doc.xpath('//table')
final = [[''.join(td.itertext()) for td in tr.xpath('td')] for tr in tables[-1].xpath('tr')]
assert final[0] == ['Station', 'X', 'Y', 'Z'], final[0]
assert final[2][0] == 'P<1>&', final[2]
# Compass rule, by hand: bearings carried (grades), the angular misclosure at B spread equally
# over the n + 1 angles, then the coordinate misclosure in proportion to the lengths.
k = math.pi / 200
(x0, y0, gA), (xb, yb, gB), aB, rows = d['A'], d['B'], d['aB'], d['rows']
n = len(rows)
b, bearings = gA, []
for r in rows:
    b = (b + r[1] + 200) % 400
    bearings.append(b)
w = (b + aB + 200 - gB) % 400
if w > 200: w -= 400
legs = [(math.sin(k * (g - (i + 1) * w / (n + 1))) * r[2], math.cos(k * (g - (i + 1) * w / (n + 1))) * r[2])
        for i, (g, r) in enumerate(zip(bearings, rows))]
total = sum(r[2] for r in rows)
fx, fy = xb - x0 - sum(l[0] for l in legs), yb - y0 - sum(l[1] for l in legs)
x, y, got = x0, y0, []
for (dx, dy), r in zip(legs, rows):
    x += dx + fx * r[2] / total
    y += dy + fy * r[2] / total
    got.append((x, y))
assert len(final) == n + 2, len(final)
for i in range(n - 1):
    assert final[i + 2][0] == rows[i][0], (final[i + 2], rows[i])
    assert abs(float(final[i + 2][1]) - got[i][0]) < 6e-5, (i, final[i + 2], got[i])
    assert abs(float(final[i + 2][2]) - got[i][1]) < 6e-5, (i, final[i + 2], got[i])
assert abs(got[-1][0] - xb) < 1e-6 and abs(got[-1][1] - yb) < 1e-6
assert abs(w) > 1e-3, 'the traverse has an angular misclosure'
assert math.hypot(fx, fy) > 1e-3, 'and a coordinate misclosure'
print('ok')
