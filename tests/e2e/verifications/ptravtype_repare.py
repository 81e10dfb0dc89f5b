import struct
from ptravtype_table import table
modeles, _ = table('repare.dxf')
print('hauteur', struct.unpack_from('<d', modeles[1]['types'][0]['records'][0], 344)[0])
