import ezdxf
doc = ezdxf.readfile('polylignes.dxf')
msp = doc.modelspace()
lines = [[(round(x, 9), round(y, 9), b) for x, y, s, e, b in p.get_points()] for p in msp.query('LWPOLYLINE')]
# PROJPOLY: ten vertices become the five points, in their order along the polyline, straight.
assert lines[0] == [(2, 1, 0), (12, -1, 0), (22, 0.5, 0), (33, -0.5, 0), (43, 0.5, 0)], lines[0]
# POINTSPARDECALAGE: the offset three units to the left, on the layer of the polyline.
assert lines[2] == [(0, 103, 0), (10, 103, 0), (20, 103, 0)], lines[2]
assert msp.query('LWPOLYLINE')[2].dxf.layer == 'BORD'
numbers = {}
for b in msp.query('INSERT'):
    tags = {a.dxf.tag: a.dxf.text for a in b.attribs}
    numbers[tags['NUMPT']] = (tags['CODE'], round(b.dxf.insert.x, 9), round(b.dxf.insert.y, 9), tags['Z'])
assert numbers['41'] == ('7', 0, 103, '10.50'), numbers
assert numbers['42'] == ('8', 10, 103, '11.50'), numbers
assert '43' not in numbers, numbers
print('ok')
