import ezdxf
from tin import Tin
t0, t1 = Tin('t0.tri'), Tin('t1.tri')
v1, v2, v3 = (t0.sommet(873065.855, 5287382.850), t0.sommet(704019.322, 5418028.785), t0.sommet(827128.965, 5336151.483))
print('avant', t0.arete(v1, v2), t0.arete(v2, v3))
print('apres', t1.arete(v1, v2), t1.arete(v2, v3), len(t1.v) == len(t0.v))
doc = ezdxf.readfile('premier.dxf')
p3 = [list(p.points()) for p in doc.modelspace().query('POLYLINE') if p.is_3d_polyline]
z = max(abs(q[2] - t0.v[t0.sommet(q[0], q[1])][2]) for q in p3[1])
print('coupes', len(p3), len(p3[0]) > 20, len(p3[1]), z < 1e-6)
profils = [p for p in doc.modelspace().query('LWPOLYLINE')]
print('profil', len(profils), profils[0].closed if profils else None)

a, b, c, e1, e2, e3 = map(int, open('choix.txt').read().split())
t2, t3, t4, t5, t6, t7 = (Tin('t%d.tri' % i) for i in range(2, 8))
print('addtri', len(t3.t) == len(t2.t) + 1, tuple(sorted((a, b, c))) in t3.triangles(), t3.v[c][2] - t2.v[c][2])
def retournee(avant, apres, i):
    ok, o1, o2 = avant.permutable(i)
    return apres.arete(o1, o2) and not apres.arete(*avant.e[i][:2])
print('permut', retournee(t3, t4, e1), t4.triangles() - t3.triangles() != set())
print('3dpermut', retournee(t4, t5, e2))
doc = ezdxf.readfile('suite.dxf')
faces = [tuple(sorted(t5.sommet(p.x, p.y) for p in (f.dxf.vtx0, f.dxf.vtx1, f.dxf.vtx2))) for f in doc.modelspace().query('3DFACE')]
print('faces', len(faces), all(f in t7.triangles() for f in faces))
print('3dsuppr', len(t6.t) == len(t5.t) - 1, len(t6.triangles() - t5.triangles()) == 0)
utilises = {s for e in t6.e for s in e[:2]}
print('transformz', all(abs(t7.v[i][2] - t6.v[i][2] - 10) < 1e-9 for i in utilises))
