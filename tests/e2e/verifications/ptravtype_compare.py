from ptravtype_table import table
_, a = table('types.dxf')
_, b = table('reouvert.dxf')
_, c = table('projet.dxf')
print('dessin', a == b, 'projet', a == c, len(a))
print('fichier', open('types.dat', 'rb').read() == open('types2.dat', 'rb').read())
