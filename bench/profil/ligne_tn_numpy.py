#!/usr/bin/python3
"""Reference for bench_profil: the ground line of the same alignment on the same model, computed
with numpy's vectorised crossings of the alignment's chords with the model's edges.

Reads the files bench_profil writes in /tmp (the model's vertices and edges, the alignment's
chords) and prints the time of the crossing alone (files already read), best of five runs:
    /usr/bin/python3 bench/profil/ligne_tn_numpy.py 1000000
"""
import sys
import time

import numpy as np


def ligne_tn(V, E, P):
    """The ground line (station, altitude) along the polyline P over the edges E of vertices V."""
    a = V[E[:, 0]]
    b = V[E[:, 1]]
    xmin = np.minimum(a[:, 0], b[:, 0])
    xmax = np.maximum(a[:, 0], b[:, 0])
    ymin = np.minimum(a[:, 1], b[:, 1])
    ymax = np.maximum(a[:, 1], b[:, 1])
    # Edges in the alignment's box, sorted by their smallest x.
    garde = ((xmax >= P[:, 0].min()) & (xmin <= P[:, 0].max()) &
             (ymax >= P[:, 1].min()) & (ymin <= P[:, 1].max()))
    a, b, xmin, xmax, ymin, ymax = a[garde], b[garde], xmin[garde], xmax[garde], ymin[garde], ymax[garde]
    ordre = np.argsort(xmin)
    a, b, xmin, xmax, ymin, ymax = a[ordre], b[ordre], xmin[ordre], xmax[ordre], ymin[ordre], ymax[ordre]
    portee = (xmax - xmin).max()
    longueurs = np.hypot(np.diff(P[:, 0]), np.diff(P[:, 1]))
    stations = np.concatenate(([0.0], np.cumsum(longueurs)))
    resultats = []
    bloc = 64
    for k in range(0, len(P) - 1, bloc):
        c0 = P[k:k + bloc]
        c1 = P[k + 1:k + bloc + 1]
        m = min(len(c0), len(c1))
        c0, c1 = c0[:m], c1[:m]
        bx0, bx1 = min(c0[:, 0].min(), c1[:, 0].min()), max(c0[:, 0].max(), c1[:, 0].max())
        by0, by1 = min(c0[:, 1].min(), c1[:, 1].min()), max(c0[:, 1].max(), c1[:, 1].max())
        i0, i1 = np.searchsorted(xmin, [bx0 - portee, bx1], side='left')
        sel = np.arange(i0, i1)
        sel = sel[(xmax[sel] >= bx0) & (ymax[sel] >= by0) & (ymin[sel] <= by1)]
        ea, eb = a[sel], b[sel]
        # Chord c0 + t (c1 - c0) against edge ea + u (eb - ea), every pair of the block.
        dx, dy = (c1 - c0)[:, 0:1], (c1 - c0)[:, 1:2]
        ex, ey = (eb - ea)[None, :, 0], (eb - ea)[None, :, 1]
        wx, wy = ea[None, :, 0] - c0[:, 0:1], ea[None, :, 1] - c0[:, 1:2]
        det = dx * ey - dy * ex
        with np.errstate(divide='ignore', invalid='ignore'):
            t = (wx * ey - wy * ex) / det
            u = (wx * dy - wy * dx) / det
        ok = (det != 0) & (t >= 0) & (t <= 1) & (u >= 0) & (u <= 1)
        ic, ie = np.nonzero(ok)
        s = stations[k + ic] + t[ic, ie] * longueurs[k + ic]
        z = ea[ie, 2] + u[ic, ie] * (eb[ie, 2] - ea[ie, 2])
        resultats.append(np.stack((s, z), axis=1))
    points = np.concatenate(resultats)
    points = points[np.argsort(points[:, 0], kind='stable')]
    garde = np.concatenate(([True], np.diff(points[:, 0]) > 1e-8))
    return points[garde]


def main():
    n = sys.argv[1] if len(sys.argv) > 1 else "1000000"
    base = "/tmp/zrbench_ligne_tn_" + n
    V = np.fromfile(base + ".sommets", dtype=np.float64).reshape(-1, 3)
    E = np.fromfile(base + ".segments", dtype=np.int32).reshape(-1, 2)
    P = np.fromfile("/tmp/zrbench_ligne_tn.polyligne", dtype=np.float64).reshape(-1, 2)
    meilleur = None
    for _ in range(5):
        debut = time.process_time()
        points = ligne_tn(V, E, P)
        duree = time.process_time() - debut
        meilleur = duree if meilleur is None else min(meilleur, duree)
    print(f"{n} points, {len(E)} edges, {len(P) - 1} chords: {len(points)} ground points, "
          f"{meilleur * 1000:.1f} ms processor time (best of 5)")


if __name__ == "__main__":
    main()
