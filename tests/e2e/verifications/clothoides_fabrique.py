# Lines are typed; circles and arcs, written by ezdxf, are picked on their curve.
import ezdxf
doc = ezdxf.new('R2010')
msp = doc.modelspace()
msp.add_circle((2000, 0), 300)
msp.add_arc((2306, 30), 260, 0, 180)
for x in (3500, 5500):
    msp.add_circle((x, 0), 150)
    msp.add_circle((x + 500, 60), 180)
doc.saveas('cercles.dxf')
