# Opens a drawing holding one XY chart and checks what a reader of the file sees: the frame,
# one polyline per series in its colour, the axis ticks, the labels, the legend and the titles.
# Prints nothing and exits 0 when the drawing is right.
import sys
import ezdxf

doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
assert not auditor.has_errors, [str(e) for e in auditor.errors]
msp = doc.modelspace()

polylines = msp.query("LWPOLYLINE")
frames = [p for p in polylines if p.closed]
curves = [p for p in polylines if not p.closed]
assert len(frames) == 1, len(frames)
assert frames[0].dxf.color == 7
xs = sorted({round(x, 6) for x, y in frames[0].get_points("xy")})
ys = sorted({round(y, 6) for x, y in frames[0].get_points("xy")})
# Data x 0..10, y 0..50 at cx 2, cy 0.2 from (100, 200): frame to (xmax + dx, ymax + dy).
assert xs == [100.0, 122.0], xs
assert ys == [200.0, 211.0], ys

assert sorted(p.dxf.color for p in curves) == [1, 5], [p.dxf.color for p in curves]
for p in curves:
    px = [x for x, y in p.get_points("xy")]
    assert px == sorted(px), px
    assert len(px) == 3

texts = {t.dxf.text: t for t in msp.query("TEXT")}
for label in ["0.00", "5.00", "10.00", "50.00", "Déblai", "Remblai", "Hauteur (m)", "Volume (m3)"]:
    assert label in texts, (label, sorted(texts))
# The X label of value 5 hangs under the tick of 5, which is under the data point of x = 5.
five = texts["5.00"]
assert abs(five.dxf.align_point.x - 110.0) < 1e-9, five.dxf.align_point
ticks = [l for l in msp.query("LINE") if abs(l.dxf.start.x - 110.0) < 1e-9 and l.dxf.start.y == 200.0]
assert ticks, "no tick at x = 5"
assert texts["Volume (m3)"].dxf.rotation == 90.0
