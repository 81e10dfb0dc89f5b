import ezdxf, math
doc = ezdxf.readfile('lien.dxf')
msp = doc.modelspace()
[tn] = [[(round(x, 6), round(y, 6)) for x, y in e.get_points('xy')] for e in msp.query('LWPOLYLINE')]
print('tn', tn)
di = [(round(t.dxf.align_point[0], 6), round(t.dxf.align_point[1], 6)) for t in msp.query('TEXT') if t.dxf.text == 'Di=100.00']
print('di', di)
for texte in ('RESEAU EU 1', 'Regard 12'):
    [repere] = [t for t in msp.query('TEXT') if t.dxf.text == texte]
    print('repere', texte, round(repere.dxf.insert[0], 6), round(repere.dxf.insert[1], 6), round(repere.dxf.rotation, 6))
traits = [(round(l.dxf.start[0], 6), round(l.dxf.start[1], 6), round(l.dxf.end[1], 6)) for l in msp.query('LINE') if abs(l.dxf.start[0] - 1040) < 1e-6]
print('trait', traits)
tnobj = msp.query('POINT[layer=="TNOBJ"]').first
tags = list(tnobj.get_extension_dict()['ELEMS_STATIQUES_PLONG'].tags)
print('statiques', [tuple(round(c, 6) for c in t.value)[:2] for t in tags if t.code == 10])
[tampon] = msp.query('INSERT[name=="tampon"]')
print('tampon', round(tampon.dxf.insert[0], 6), round(tampon.dxf.insert[1], 6), round(tampon.dxf.rotation, 4))
# The profile's project line in the module's record: after the name, the assignment, the ground
# lines, then the project line (identifier twice, name, count, pieces of x1 x2 z1 z2 ...).
tags = list(doc.layers.get('0').get_extension_dict()['ZUREREV4_TEMP_VREL_DATA'].tags)
i = next(k for k in range(len(tags) - 1) if tags[k].code == 92 and tags[k].value == 26 and tags[k + 1].code == 310)
k = i + 3
k += 1 + 2 * tags[k].value
lignes = tags[k].value
k += 1
for _ in range(lignes + 1):
    k += 3
    n = tags[k].value
    k += 1
    pieces = []
    for _ in range(n):
        pieces.append(tuple(round(t.value, 6) for t in tags[k + 2:k + 6]))
        k += 9
print('projet', pieces)
print('attributs', [(a.dxf.tag, a.dxf.text, round(a.dxf.insert[0], 6), round(a.dxf.insert[1], 6)) for a in tampon.attribs])
