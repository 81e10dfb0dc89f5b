"""Total length of the contour lines of each level, by matplotlib's tricontour generator, of the
triangles written by export_triangles.h. Prints one "level length" line per level."""
import sys

import numpy as np
from matplotlib import _tri
from matplotlib.tri import Triangulation


def lire(chemin):
    with open(chemin, "rb") as f:
        n, m, k = np.fromfile(f, dtype="<i8", count=3)
        points = np.fromfile(f, dtype="<f8", count=3 * n).reshape(n, 3)
        triangles = np.fromfile(f, dtype="<i4", count=3 * m).reshape(m, 3)
        niveaux = np.fromfile(f, dtype="<f8", count=k)
    return points, triangles, niveaux


def main(chemin):
    points, triangles, niveaux = lire(chemin)
    tri = Triangulation(points[:, 0], points[:, 1], triangles)
    generateur = _tri.TriContourGenerator(tri.get_cpp_triangulation(), points[:, 2])
    for niveau in niveaux:
        lignes, _ = generateur.create_contour(niveau)
        longueur = sum(float(np.hypot(*np.diff(l, axis=0).T).sum()) for l in lignes)
        print(repr(float(niveau)), repr(longueur))


if __name__ == "__main__":
    main(sys.argv[1])
