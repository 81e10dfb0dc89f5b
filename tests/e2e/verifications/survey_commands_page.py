from lxml import etree
raw = open('export.htm', 'rb').read()
assert b'&nbsp' in raw
doc = etree.parse('export.htm', etree.HTMLParser(recover=False, encoding='utf-8'))
rows = [[td.text for td in tr.xpath('td')] for tr in doc.xpath('//table/tr')]
want = [['N°', 'X', 'Y', 'Z', 'Code', 'Signification', 'Remarque'],
        ['P1', '10.0000', '20.0000', '35.5000', '1', 'Point topo', '\xa0'],
        ['P2', '30.0000', '40.0000', '\xa0', '100', 'Station', '\xa0'],
        ['7', '5.0000', '5.0000', '1.2500', '1', 'Point topo', '\xa0']]
assert rows == want, rows
print('ok')
