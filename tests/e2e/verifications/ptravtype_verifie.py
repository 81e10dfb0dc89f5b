import struct
from ptravtype_table import table
modeles, _ = table('types.dxf')
print('modeles', [(m['nom'], m['couches']) for m in modeles])
talus = modeles[1]
print('types', [(t['nom'], len(t['formes'])) for t in talus['types']])
t1, t3 = talus['types']
print('parent', t1['parent'] == talus['id'] and t3['parent'] == talus['id'])
print('formes', t1['formes'])
print('memes formes', t1['formes'] == t3['formes'])
print('records', [len(r) for r in t1['records']], t1['records'] == talus['defauts'],
      struct.unpack('<ii', t1['records'][0][:8]))
