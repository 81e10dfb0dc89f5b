import ezdxf
doc = ezdxf.readfile('carte.dxf')
traces = doc.modelspace().query('TRACE')
couleurs = [t.rgb for t in traces]
print('traces', len(traces), all(t.dxf.layer == 'Pentes terrain' for t in traces))
def aire(q):
    return abs(sum(q[i][0] * q[i - 1][1] - q[i - 1][0] * q[i][1] for i in range(len(q)))) / 2
def triangle(t):
    a, b, c = t.dxf.vtx0, t.dxf.vtx1, t.dxf.vtx2
    return abs((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])) / 2
# The outline a reader fills covers the triangle.
print('plat', all(abs(v[2]) < 1e-12 for t in traces for v in t.vertices()),
      all(abs(aire(list(t.vertices())) - triangle(t)) < 1e-9 and triangle(t) > 0 for t in traces))
print('couleurs', len(set(couleurs)), couleurs.count((255, 255, 255)), couleurs.count((251, 251, 255)),
      couleurs.count((15, 15, 255)),
      all(c is not None and c[0] == c[1] and c[2] == 255 for c in couleurs))
groupes = [g for _, g in doc.groups]
print('groupe', [len(g) for g in groupes])
