"""Times matplotlib's tricontour generator over every level of the triangles written by the
contour benchmark (export_triangles.h): prints the seconds and the number of line points."""
import sys
import time

import numpy as np
from matplotlib import _tri
from matplotlib.tri import Triangulation

sys.path.insert(0, sys.argv[2])
from longueurs_tricontour import lire  # noqa: E402


def main(chemin):
    points, triangles, niveaux = lire(chemin)
    debut = time.perf_counter()
    tri = Triangulation(points[:, 0], points[:, 1], triangles)
    generateur = _tri.TriContourGenerator(tri.get_cpp_triangulation(), points[:, 2])
    nombre = 0
    for niveau in niveaux:
        lignes, _ = generateur.create_contour(niveau)
        nombre += sum(len(l) for l in lignes)
    print(time.perf_counter() - debut, nombre)


if __name__ == "__main__":
    main(sys.argv[1])
