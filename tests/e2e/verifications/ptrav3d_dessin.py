# What the commands drew, read back with ezdxf.
import ezdxf
doc = ezdxf.readfile('sortie.dxf')
msp = doc.modelspace()
faces = msp.query('3DFACE')
print('faces', len(faces), sorted({f.dxf.layer for f in faces}))
groupes = [g for nom, g in doc.groups if nom.startswith('*')]
membres = {e.dxf.handle for g in groupes for e in g}
print('groupes', [len(g) for g in groupes], all(f.dxf.handle in membres for f in faces))
# Every face is a triangle (the fourth corner repeats the third) across one pair of stations.
ok = True
for f in faces:
    v = [f.dxf.vtx0, f.dxf.vtx1, f.dxf.vtx2, f.dxf.vtx3]
    xs = sorted({round(p.x, 6) for p in v[:3]})
    ok = ok and v[3] == v[2] and len(xs) == 2 and xs[1] - xs[0] == 20.0
print('triangles entre stations', ok)
# The alignment's line left out (colour by layer).
lignes = [l for l in msp.query('LINE') if l.dxf.color != 256]
debout = all(l.dxf.start.x == l.dxf.end.x and l.dxf.start.x in (0, 20, 40, 60, 80, 100) for l in lignes)
print('lignes', len(lignes), debout, sorted({l.dxf.color for l in lignes}))
l0 = [l for l in lignes if l.dxf.start.x == 40 and l.dxf.color == 19]
print('talus', sorted((round(l.dxf.start.y, 6), round(l.dxf.start.z, 6), round(l.dxf.end.y, 6), round(l.dxf.end.z, 6))
                      for l in l0))
for p in msp.query('LWPOLYLINE'):
    print('contour 2d', p.closed, [(round(x, 6), round(y, 6)) for x, y in p.get_points('xy')])
for p in msp.query('POLYLINE'):
    print('contour 3d', p.is_closed, p.is_3d_polyline, [tuple(round(c, 6) for c in v.dxf.location) for v in p.vertices])
