# The HTML export of points with remarks (export.htm): a remarks column, each remark as typed, its
# runs of blanks and its tab kept in the text and shown as they are.
from lxml import etree
doc = etree.parse('export.htm', etree.HTMLParser(recover=False, encoding='utf-8'))
rows = [[td.text for td in tr.xpath('td')] for tr in doc.xpath('//table/tr')]
want = [['N°', 'X', 'Y', 'Z', 'Code', 'Signification', 'Remarque'],
        ['P1', '1000.0000', '2000.0000', '50.0000', '1', 'Point topo', 'cote nord  (2 espaces)   fin\tet tab'],
        ['P2', '1010.0000', '2000.0000', '\xa0', '1', 'Point topo', '\xa0']]
assert rows == want, rows
assert 'pre-wrap' in doc.xpath('//table/tr')[1].xpath('td')[6].get('style')
print('ok')
