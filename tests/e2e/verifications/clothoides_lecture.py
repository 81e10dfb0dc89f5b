# Reading the clothoid polylines of a drawing: their vertices and their five defining points
# (start, end, tangent vertex, centres of curvature at the start and at the end).
import ezdxf, math
def clothoides(doc):
    res = []
    for e in doc.modelspace().query('LWPOLYLINE'):
        if not e.has_xdata('RIZIVIDUR4'):
            continue
        tags = list(e.get_xdata('RIZIVIDUR4'))
        assert tags[0] == (1071, 123411412), tags[0]
        points = [(v[0], v[1]) for c, v in tags if c == 1011]
        res.append({'sommets': [tuple(p) for p in e.get_points('xy')], 'points': points[:5]})
    return res
def dist(a, b):
    return math.hypot(a[0] - b[0], a[1] - b[1])
def proche(a, b, tol=1e-6):
    return dist(a, b) <= tol
def calque(doc, nom):
    return sorted(e.dxftype() for e in doc.modelspace() if e.dxf.layer == nom)
