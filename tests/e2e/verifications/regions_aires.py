"""Writes a drawing of regions with ezdxf and prints, for each region, its handle, its expected
area ("nil" when the modeller data does not hold together) and a name.

    regions_aires.py SORTIE.dxf VERSION

Every version gets polygons built by ezdxf's modeller writer (areas by shapely), among them a
50 x 10 rectangle: text modeller data up to R2010, binary from R2013 on. R2000 also gets bodies
written as modeller text: a disc with a hole (closed form), and bodies that do not hold
together, each next to the number a reader summing its loops blindly would give:
  doublee        the square 10 x 5's records written twice (100)
  trou_dehors    a disc of radius 7 whose hole of radius 2 lies outside it (pi (49 - 4))
  trou_meme_sens a disc of radius 7 whose hole turns the outer loop's way (pi (49 + 4))
  croise         a loop crossing itself, a bow tie (0)
  sommet_decale  the square 10 x 5 with a vertex 2 off its two sides' lines (60)
  sans_grand_axe a circle whose major axis is missing (0)
  sans_contour   a face with no loop (0)
From R2013 on, a third rectangle ("tronquee") has the last chunk of its binary data cut out of
the file.
"""
import math
import sys

import ezdxf
from ezdxf.acis import api as acis
from ezdxf.render import MeshBuilder
from shapely.geometry import Polygon

out, version = sys.argv[1], sys.argv[2]
doc = ezdxf.new(version)
msp = doc.modelspace()
HEADER = ["700 0 1 0", "@7 essais @4 ACIS @0 ", "1 9.9999999999999995e-007 1e-010"]


def polygon_body(points):
    mesh = MeshBuilder()
    mesh.add_face([(x, y, 0) for x, y in points])
    return acis.body_from_mesh(mesh)


def polygon_region(name, points):
    region = msp.add_region()
    acis.export_dxf(region, [polygon_body(points)])
    return region, Polygon(points).area, name


def sat_region(name, records, area):
    region = msp.add_region()
    region.sat = HEADER + records + ["End-of-ACIS-data"]
    return region, area, name


def polygon_records(points):
    """The version 700 records ezdxf writes for a polygon (no header, no end line)."""
    return [line.strip() for line in acis.export_sat([polygon_body(points)], version=700)[3:-1]]


def disc(hole_centre, hole_sense, major="7 0 0", ratio="1 I I"):
    """A disc of radius 7 at (50 50) with a hole of radius 2 at hole_centre (None: no hole)."""
    records = [
        "body $-1 -1 $-1 $1 $-1 $-1 #",
        "lump $-1 -1 $-1 $-1 $2 $0 #",
        "shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #",
        "face $-1 -1 $-1 $-1 $5 $2 $-1 $4 forward single #",
        "plane-surface $-1 -1 $-1 0 0 0 0 0 1 1 0 0 forward_v I I I I #",
        "loop $-1 -1 $-1 %s $6 $3 #" % ("$11" if hole_centre else "$-1"),
        "coedge $-1 -1 $-1 $6 $6 $-1 $7 forward $5 $-1 #",
        "edge $-1 -1 $-1 $8 0 $8 6.2831853071795862 $6 $9 forward @7 unknown #",
        "vertex $-1 -1 $-1 $7 $10 #",
        "ellipse-curve $-1 -1 $-1 50 50 0 0 0 1 %s %s #" % (major, ratio),
        "point $-1 -1 $-1 57 50 0 #",
    ]
    if hole_centre:
        x, y = hole_centre
        records += [
            "loop $-1 -1 $-1 $-1 $12 $3 #",
            "coedge $-1 -1 $-1 $12 $12 $-1 $13 %s $11 $-1 #" % hole_sense,
            "edge $-1 -1 $-1 $14 0 $14 6.2831853071795862 $12 $15 forward @7 unknown #",
            "vertex $-1 -1 $-1 $13 $16 #",
            "ellipse-curve $-1 -1 $-1 %g %g 0 0 0 1 2 0 0 1 I I #" % (x, y),
            "point $-1 -1 $-1 %g %g 0 #" % (x + 2, y),
        ]
    return records


cases = [polygon_region("rectangle", [(0, 0), (50, 0), (50, 10), (0, 10)]),
         polygon_region("equerre", [(100, 0), (130, 0), (130, 10), (110, 10), (110, 40), (100, 40)])]
if version == "R2000":
    cases.append(sat_region("disque_troue", disc((52, 50), "reversed"), math.pi * (49 - 4)))
    square = [(0, 0), (10, 0), (10, 5), (0, 5)]
    records = polygon_records(square)
    cases.append(sat_region("doublee", records + records, None))
    cases.append(sat_region("trou_dehors", disc((62, 50), "reversed"), None))
    cases.append(sat_region("trou_meme_sens", disc((52, 50), "forward"), None))
    cases.append(sat_region("croise", polygon_records([(0, 0), (10, 5), (10, 0), (0, 5)]), None))
    # ezdxf places the square's centre at the origin: its corner (10 5) is the point (5 2.5).
    shifted = [r.replace("point $-1 -1 $-1 5 2.5 0 #", "point $-1 -1 $-1 5 4.5 0 #") for r in records]
    assert shifted != records
    cases.append(sat_region("sommet_decale", shifted, None))
    cases.append(sat_region("sans_grand_axe", disc(None, "", major="", ratio="1 I I I I"), None))
    no_loop = []
    for r in records:
        if r.startswith("face "):
            words = r.split()
            words[5] = "$-1"  # face attribute -1 pattern next LOOP ...
            r = " ".join(words)
        no_loop.append(r)
    assert no_loop != records
    cases.append(sat_region("sans_contour", no_loop, None))
if version >= "R2013":
    # The binary data of a third rectangle loses its last chunk in the file.
    cut, _, _ = polygon_region("tronquee", [(0, 20), (50, 20), (50, 30), (0, 30)])
    cases.append((cut, None, "tronquee"))
doc.saveas(out)
if version >= "R2013":
    with open(out, encoding="utf-8") as f:
        lines = f.read().split("\n")
    at = next(i for i in range(0, len(lines) - 1, 2)
              if lines[i].strip() == "320" and lines[i + 1].strip() == cut.dxf.handle)
    end = at
    while lines[end].strip() != "0":
        end += 2
    assert lines[end - 2].strip() == "310"
    del lines[end - 2:end]
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))
for region, area, name in cases:
    print(region.dxf.handle, "nil" if area is None else repr(area), name)
