# An HTML page (first argument) parsed strictly by lxml: no element comes from the data, and the
# first table cell and the first paragraph show the text given as second argument literally.
import sys
from lxml import etree
doc = etree.parse(sys.argv[1], etree.HTMLParser(recover=False))
cells = doc.xpath('//td')
paras = doc.xpath('//p')
assert not doc.xpath('//script'), 'script element'
assert not doc.xpath('//b'), 'b element'
want = sys.argv[2]
assert cells[0].text == want, cells[0].text
assert paras[0].text == want, paras[0].text
