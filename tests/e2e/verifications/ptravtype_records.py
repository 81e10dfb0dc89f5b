import struct
from ptravtype_table import table
modeles, _ = table('records.dxf')
voirie = modeles[1]
r = voirie['types'][0]['records'][0]
d = voirie['defauts'][0]
def reel(o): return struct.unpack_from('<d', r, o)[0]
def entier(o): return struct.unpack_from('<i', r, o)[0]
print('modes', entier(0), entier(4), entier(304), entier(308))
print('pied', entier(84 + 72), reel(84 + 16), 'extremites', entier(8 + 72))
print('talus', reel(252), reel(260), reel(236))
print('banquettes', reel(344), reel(368))
print('autres octets', r[300:304] == d[300:304], r[8:84] == d[8:84], r[160:236] == d[160:236])
