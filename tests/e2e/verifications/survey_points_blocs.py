# Checks the point blocks of points.dxf as another program reads them: block, insertion, scale,
# attributes (text, place, height, visibility, layer), extended data, and the blocks the table
# record names.
import ezdxf, sys
doc = ezdxf.readfile('points.dxf')
refs = {}
for e in doc.modelspace().query('INSERT'):
    refs[e.get_attrib_text('NUMPT')] = e
def attendu(nom, bloc, x, y, textes):
    e = refs[nom]
    assert e.dxf.name == bloc, e.dxf.name
    assert tuple(e.dxf.insert) == (x, y, 0), e.dxf.insert
    assert (e.dxf.xscale, e.dxf.yscale, e.dxf.zscale) == (1, 1, 1)
    assert e.get_xdata('ZIZURERO') == [(1070, 1)], e.get_xdata('ZIZURERO')
    lus = [(a.dxf.tag, a.dxf.text, tuple(round(c, 9) for c in a.dxf.insert), a.dxf.height, a.is_invisible, a.dxf.layer)
           for a in e.attribs]
    places = [(x + 0.75, y + 2, 0), (x + 0.75, y + 0.5, 0), (x + 0.75, y - 1, 0), (x + 0.75, y - 2.5, 0)]
    calques = ['_ Codes Points', '_ Numero Points', '_ Altitudes Points', '_ Obs Points']
    tags = ['CODE', 'NUMPT', 'Z', 'OBS']
    voulus = [(tags[k], textes[k], places[k], 1.0, k == 0, calques[k]) for k in range(4)]
    assert lus == voulus, (lus, voulus)
attendu('P7', 'spotblk1', 10, 20, ['1', 'P7', '35.12', 'b'])
attendu('12', 'spotblk3', 30, 40, ['100', '12', '12.50', ''])
xrec = doc.entitydb[doc.layers.get('0').get_extension_dict()['ZUREREV4_SPOT_DATA'].dxf.handle]
noms = [doc.entitydb[v].dxf.name for c, v in xrec.tags if c == 330]
assert noms == ['spotblk1', 'spotblk3'], noms
print('ok')
