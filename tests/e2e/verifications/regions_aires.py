"""Writes a drawing of regions with ezdxf and prints each region's handle, its expected area and
what it is: polygons built by ezdxf's modeller writer (areas by shapely), a circle and a disc
with a hole given as modeller text (closed forms), and, with the argument "recent", one drawing
of the newer versions whose regions hold binary modeller data.

    regions_aires.py SORTIE.dxf [recent]
"""
import math
import sys

import ezdxf
from ezdxf.acis import api as acis
from ezdxf.render import MeshBuilder
from shapely.geometry import Polygon

out = sys.argv[1]
recent = len(sys.argv) > 2 and sys.argv[2] == "recent"
doc = ezdxf.new("R2018" if recent else "R2000")
msp = doc.modelspace()


def polygon_region(points):
    mesh = MeshBuilder()
    mesh.add_face([(x, y, 0) for x, y in points])
    region = msp.add_region()
    acis.export_dxf(region, [acis.body_from_mesh(mesh)])
    return region, Polygon(points).area


def sat_region(records, area):
    region = msp.add_region()
    region.sat = ["700 0 1 0", "@7 essais @4 ACIS @0 ", "1 9.9999999999999995e-007 1e-010"] + records + ["End-of-ACIS-data"]
    return region, area


cases = [polygon_region([(0, 0), (10, 0), (10, 5), (0, 5)]),
         polygon_region([(100, 0), (130, 0), (130, 10), (110, 10), (110, 40), (100, 40)])]
if not recent:
    # A disc of radius 7 centred at (50 50) with a hole of radius 2 at (52 50), version 700
    # records (attribute, an integer and a pattern pointer before the fields).
    cases.append(sat_region([
        "body $-1 -1 $-1 $1 $-1 $-1 #",
        "lump $-1 -1 $-1 $-1 $2 $0 #",
        "shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #",
        "face $-1 -1 $-1 $-1 $5 $2 $-1 $4 forward single #",
        "plane-surface $-1 -1 $-1 0 0 0 0 0 1 1 0 0 forward_v I I I I #",
        "loop $-1 -1 $-1 $11 $6 $3 #",
        "coedge $-1 -1 $-1 $6 $6 $-1 $7 forward $5 $-1 #",
        "edge $-1 -1 $-1 $8 0 $8 6.2831853071795862 $6 $9 forward @7 unknown #",
        "vertex $-1 -1 $-1 $7 $10 #",
        "ellipse-curve $-1 -1 $-1 50 50 0 0 0 1 7 0 0 1 I I #",
        "point $-1 -1 $-1 57 50 0 #",
        "loop $-1 -1 $-1 $-1 $12 $3 #",
        "coedge $-1 -1 $-1 $12 $12 $-1 $13 reversed $11 $-1 #",
        "edge $-1 -1 $-1 $14 0 $14 6.2831853071795862 $12 $15 forward @7 unknown #",
        "vertex $-1 -1 $-1 $13 $16 #",
        "ellipse-curve $-1 -1 $-1 52 50 0 0 0 1 2 0 0 1 I I #",
        "point $-1 -1 $-1 54 50 0 #",
    ], math.pi * (49 - 4)))
doc.saveas(out)
for region, area in cases:
    print(region.dxf.handle, repr(area))
