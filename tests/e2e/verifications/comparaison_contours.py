# The drawing after the outline and cutting commands: two closed outlines (4 sides for the hole),
# the line cut in three, its first piece under its own handle.
import sys, ezdxf
doc = ezdxf.readfile('contours.dxf')
msp = doc.modelspace()
outlines = sorted(len(p) for p in msp.query('LWPOLYLINE') if p.closed)
assert len(outlines) == 2 and outlines[0] == 4, outlines
lines = msp.query('LINE')
assert len(lines) == 3, len(lines)
first = doc.entitydb[sys.argv[1]]
assert first.dxftype() == 'LINE', first
assert (first.dxf.start.x, first.dxf.start.y) == (-20, 25), first.dxf.start
assert abs(first.dxf.end.x - 0.925) < 1e-9 and first.dxf.end.y == 25, first.dxf.end
ends = sorted(round(l.dxf.start.x, 6) for l in lines)
assert ends == [-20, 0.925, 90.925], ends
print('ok')
