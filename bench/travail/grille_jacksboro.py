#!/usr/bin/python3
"""The Jacksboro fault's elevation model (Debian's python3-matplotlib sample data: 344 x 403
heights in whole metres, 3 arc-seconds apart) in a local metric frame, resampled bilinearly every
30 m: 1,000 x 1,058 = 1,058,000 nodes, heights to the millimetre. Written as an "X Y Z" point
file (row after row from the south) and as an ASCII raster grid of the same nodes, for the
benchmark that sets TriangulFXYZ and POSTVREL beside gdal_contour.

    grille_jacksboro.py FOLDER    writes FOLDER/grille.xyz and FOLDER/grille.asc
"""
import math
import sys

import numpy as np

SOURCE = "/usr/share/matplotlib/mpl-data/sample_data/jacksboro_fault_dem.npz"
PAS = 30.0
X0, Y0 = 700000.0, 4050000.0


def main(dossier):
    d = np.load(SOURCE)
    h = d["elevation"].astype(np.float64)  # row 0 to the north
    h = h[::-1, :]                          # row 0 to the south
    pas_deg = float(d["dx"])
    lat = math.radians(36.59)
    m_lat = 111132.954 - 559.822 * math.cos(2 * lat) + 1.175 * math.cos(4 * lat)
    m_lon = 111412.84 * math.cos(lat) - 93.5 * math.cos(3 * lat)
    lignes, colonnes = h.shape
    largeur = (colonnes - 1) * pas_deg * m_lon
    hauteur = (lignes - 1) * pas_deg * m_lat
    nx = int(largeur // PAS) + 1
    ny = int(hauteur // PAS) + 1
    # Bilinear interpolation at each node, in source spacings.
    fx = np.arange(nx) * PAS / (pas_deg * m_lon)
    fy = np.arange(ny) * PAS / (pas_deg * m_lat)
    c = np.minimum(fx.astype(int), colonnes - 2)
    r = np.minimum(fy.astype(int), lignes - 2)
    a = (fx - c)[None, :]
    b = (fy - r)[:, None]
    z = ((1 - a) * (1 - b) * h[np.ix_(r, c)] + a * (1 - b) * h[np.ix_(r, c + 1)] +
         (1 - a) * b * h[np.ix_(r + 1, c)] + a * b * h[np.ix_(r + 1, c + 1)])
    z = np.round(z * 1000) / 1000
    xs = X0 + np.arange(nx) * PAS
    ys = Y0 + np.arange(ny) * PAS
    with open(dossier + "/grille.xyz", "w") as f:
        for j in range(ny):
            f.write("".join("%.3f %.3f %.3f\n" % (xs[i], ys[j], z[j, i]) for i in range(nx)))
    with open(dossier + "/grille.asc", "w") as f:
        f.write("ncols %d\nnrows %d\nxllcorner %.3f\nyllcorner %.3f\ncellsize %.3f\n" %
                (nx, ny, X0 - PAS / 2, Y0 - PAS / 2, PAS))
        for j in range(ny - 1, -1, -1):
            f.write(" ".join("%.3f" % v for v in z[j]) + "\n")
    print("%d x %d = %d noeuds, %.0f a %.0f m" % (nx, ny, nx * ny, z.min(), z.max()))


if __name__ == "__main__":
    main(sys.argv[1])
