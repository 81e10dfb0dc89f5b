import ezdxf
from tin import Tin
t = [Tin('t%d.tri' % i) for i in range(7)]
def aire(tin, i):
    a, b, c = (tin.v[s] for s in tin.coins(i))
    return abs((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])) / 2
def centre(tin, i):
    c = [tin.v[s] for s in tin.coins(i)]
    return sum(p[0] for p in c) / 3, sum(p[1] for p in c) / 3
def visibles(tin):
    return [tr[3] for tr in tin.t]
t0, t1 = t[0], t[1]
print('depart', len(t0.t), all(visibles(t0)))
cachees = [i for i in range(len(t1.t)) if not t1.t[i][3]]
dedans = [i for i in range(len(t1.t)) if 12 < centre(t1, i)[0] < 57 and 13 < centre(t1, i)[1] < 58]
print('polhide', cachees == dedans, round(sum(aire(t1, i) for i in cachees), 6),
      abs(sum(aire(t1, i) for i in range(len(t1.t))) - sum(aire(t0, i) for i in range(len(t0.t)))) < 1e-6)
print('reverttri', [1 - v for v in visibles(t1)] == visibles(t[2]), visibles(t[3]) == visibles(t1))
montres = {s for i in range(len(t[3].t)) if t[3].t[i][3] for s in t[3].coins(i)}
seuls = set(range(len(t[3].v))) - montres
print('transformz', all(abs(t[4].v[s][2] - t[3].v[s][2] - (10 if s in montres else 0)) < 1e-9 for s in range(len(t[3].v))),
      len(seuls) > 0)
print('graphiques', open('t4.tri', 'rb').read() == open('t5.tri', 'rb').read())
print('montres', all(visibles(t[6])))
doc = ezdxf.readfile('analyse.dxf')
textes = {e.dxf.text for e in doc.modelspace().query('TEXT')}
faces = doc.modelspace().query('3DFACE')
def aireFace(f):
    a, b, c = f.dxf.vtx0, f.dxf.vtx1, f.dxf.vtx2
    return abs((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])) / 2
hors = all(not (12 < (f.dxf.vtx0[0] + f.dxf.vtx1[0] + f.dxf.vtx2[0]) / 3 < 57 and 13 < (f.dxf.vtx0[1] + f.dxf.vtx1[1] + f.dxf.vtx2[1]) / 3 < 58) for f in faces)
print('faces', len(faces) == len(t1.t) - len(cachees), hors,
      abs(sum(aireFace(f) for f in faces) + 2025 - sum(aire(t0, i) for i in range(len(t0.t)))) < 1e-6)
print('titres', all(x in textes for x in ('Deblais ', 'Remblais', 'Capacité', 'Surface')))
