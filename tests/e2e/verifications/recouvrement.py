# The overlay of two triangulated surfaces with shapely, for cut and fill: for each pair of
# triangles (one of each surface) their common polygon, split by the line where the two planes
# cross, gives the area and the volumes between them (the height difference is linear: its
# integral over a polygon is the area times its value at the centroid).
import warnings
import numpy as np
from shapely.geometry import Polygon
from shapely.strtree import STRtree


def faces(msp, layer):
    """The 3D faces of a layer, each as a 3 x 3 array of its corners."""
    return [np.array([[v.x, v.y, v.z] for v in (f.dxf.vtx0, f.dxf.vtx1, f.dxf.vtx2)])
            for f in msp.query('3DFACE[layer=="%s"]' % layer)]


def plan(t):
    """The plane of a triangle, z = f(x, y), solved around its first corner; f and its slopes."""
    (x0, y0, z0), (x1, y1, z1), (x2, y2, z2) = t
    cx, cy = np.linalg.solve(np.array([[x1 - x0, y1 - y0], [x2 - x0, y2 - y0]]), [z1 - z0, z2 - z0])
    return lambda x, y: z0 + cx * (x - x0) + cy * (y - y0), cx, cy


def recouvrement(A, B):
    """{(i, j): (area, below, above)} for triangle i of A over triangle j of B: their common area,
    the volume where A lies below B, the volume where A lies above B."""
    polysB = [Polygon(t[:, :2]) for t in B]
    warnings.simplefilter('ignore')
    arbre = STRtree(polysB)
    rang = {id(p): j for j, p in enumerate(polysB)}
    paires = {}
    for i, ta in enumerate(A):
        pa = Polygon(ta[:, :2])
        za, ax, ay = plan(ta)
        for j in arbre.query(pa):
            # Shapely 1.8 gives the geometries, 2.0 their indices.
            j = j if isinstance(j, (int, np.integer)) else rang[id(j)]
            commun = pa.intersection(polysB[j])
            if commun.area <= 1e-12 * pa.area:
                continue
            zb, bx, by = plan(B[j])
            d = lambda x, y: za(x, y) - zb(x, y)
            parts = [commun]
            valeurs = [d(x, y) for x, y in commun.exterior.coords]
            if min(valeurs) < 0 < max(valeurs):
                # The half-planes d > 0 and d < 0, as large boxes turned along the zero line.
                n = np.array([ax - bx, ay - by]); n /= np.hypot(*n)
                minx, miny, maxx, maxy = commun.bounds
                c = np.array([(minx + maxx) / 2, (miny + maxy) / 2])
                r = 4 * max(maxx - minx, maxy - miny) + 1
                p0 = c - d(*c) / np.hypot(ax - bx, ay - by) * n
                u = np.array([-n[1], n[0]])
                hp = lambda s: Polygon([p0 + r * u, p0 - r * u, p0 - r * u + s * 2 * r * n, p0 + r * u + s * 2 * r * n])
                parts = [commun.intersection(hp(1)), commun.intersection(hp(-1))]
            dessous = dessus = 0.0
            for p in parts:
                if p.is_empty or p.area == 0:
                    continue
                v = p.area * d(p.centroid.x, p.centroid.y)
                if v < 0: dessous += -v
                else: dessus += v
            paires[(i, j)] = (commun.area, dessous, dessus)
    return paires
