import ezdxf
from profils import profils
doc = ezdxf.readfile('p1.dxf')
marques = [e for e in doc.modelspace() if e.has_xdata('ZUREREV4')]
lignes = [e for e in marques if e.dxftype() == 'LINE']
textes = [e for e in marques if e.dxftype() == 'TEXT']
print('marques', len(lignes), len(textes), [t.dxf.text for t in textes] == [str(i) for i in range(1, 12)])
x = [list(t) for t in textes[4].get_xdata('ZUREREV4')]
print('donnees', [c for c, _ in x], x[1][1], x[2][1])
groupes = {nom: len(list(g)) for nom, g in doc.groups if nom.startswith('ZUREREV-GROUP-')}
print('groupe', list(groupes.values()))
[(nom, pieces)] = profils('p1.dxf')['P1']
print('tn', nom, [tuple(round(v, 9) for v in p) for p in pieces])
