# The HTML report: one table per station, the names given back as written.
from implantation_attendu import *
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
