"""Writes a drawing holding one region: a regular polygon of N sides inscribed in a circle of
radius 1000 around (0 0), as modeller text (version 700), for measuring pl_areacalc on large
regions through zurerev. Prints the region's handle and its area.

    region_polygone.py SORTIE.dxf N
"""
import math
import sys

import ezdxf

out, n = sys.argv[1], int(sys.argv[2])
r = 1000.0
pts = [(r * math.cos(2 * math.pi * i / n), r * math.sin(2 * math.pi * i / n)) for i in range(n)]
sat = ["700 0 1 0", "@7 essais @4 ACIS @0 ", "1 9.9999999999999995e-007 1e-010",
       "body $-1 -1 $-1 $1 $-1 $-1 #", "lump $-1 -1 $-1 $-1 $2 $0 #", "shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #",
       "face $-1 -1 $-1 $-1 $5 $2 $-1 $4 forward single #",
       "plane-surface $-1 -1 $-1 0 0 0 0 0 1 1 0 0 forward_v I I I I #", "loop $-1 -1 $-1 $-1 $6 $3 #"]
# Side i: coedge 6+5i, edge 7+5i, its start vertex 8+5i, that vertex's point 9+5i, its line 10+5i.
for i in range(n):
    j, k = (i + 1) % n, (i - 1) % n
    (x0, y0), (x1, y1) = pts[i], pts[j]
    length = math.hypot(x1 - x0, y1 - y0)
    base = 5 * i
    sat += ["coedge $-1 -1 $-1 $%d $%d $-1 $%d forward $5 $-1 #" % (6 + 5 * j, 6 + 5 * k, 7 + base),
            "edge $-1 -1 $-1 $%d 0 $%d %r $%d $%d forward @7 unknown #" % (8 + base, 8 + 5 * j, length, 6 + base,
                                                                           10 + base),
            "vertex $-1 -1 $-1 $%d $%d #" % (7 + base, 9 + base),
            "point $-1 -1 $-1 %r %r 0 #" % (x0, y0),
            "straight-curve $-1 -1 $-1 %r %r 0 %r %r 0 I I #" % (x0, y0, (x1 - x0) / length, (y1 - y0) / length)]
sat.append("End-of-ACIS-data")
doc = ezdxf.new("R2000")
region = doc.modelspace().add_region()
region.sat = sat
doc.saveas(out)
print(region.dxf.handle, repr(n / 2 * r * r * math.sin(2 * math.pi / n)))
