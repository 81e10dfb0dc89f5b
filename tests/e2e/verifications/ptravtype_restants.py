from ptravtype_table import table
modeles, _ = table('apres.dxf')
print('restants', [t['nom'] for t in modeles[1]['types']])
