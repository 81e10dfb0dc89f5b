# The HTML export of the survey table (liste.htm): well formed, every data text escaped, the rows
# as the table holds them.
import sys
from lxml import etree
doc = etree.parse('liste.htm', etree.HTMLParser(recover=False, encoding='utf-8'))
rows = [[td.text for td in tr.xpath('td')] for tr in doc.xpath('//table/tr')]
want = [['N°', 'X', 'Y', 'Z', 'Code', 'Signification', 'Remarque'],
        ['12', '10.0000', '20.0000', '35.5000', '1', 'Point topo', '\xa0'],
        ['P12', '30.0000', '40.0000', '\xa0', '100', 'Station', '\xa0'],
        ['7', '5.0000', '5.0000', '1.0000', '42', 'Code 42', '\xa0'],
        ['A', '0.0000', '0.0000', '2.0000', '1', 'Point topo', '\xa0'],
        ["<b&'>", '1.0000', '2.0000', '3.0000', '1', 'Point topo', '\xa0']]
assert rows == want, rows
assert not doc.xpath('//td/b')
assert doc.xpath('//td')[0].get('class') == 'celgris'
