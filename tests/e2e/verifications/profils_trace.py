# A line, then a counter-clockwise arc of radius 8000 over 60 degrees from its end, a clothoid
# drawn by DRWCLOTH from the arc's end along its tangent (straight start, radius 3000 at its
# end, A = 3000: 3000 m, its polyline within 0.001 of the curve, as the sampling cuts it), and
# a line leaving the model. The picks: points of the elements (the clothoid's at s = 1500).
import ezdxf, math
from scipy.special import fresnel
doc = ezdxf.new()
msp = doc.modelspace()
msp.add_line((690000, 5320000), (710000, 5330000))
msp.add_arc((710000, 5338000), 8000, 270, 330)
msp.add_line((700000, 5360000), (950000, 5360000))
doc.saveas('trace.dxf')
r = (710000 + 8000 * math.cos(math.radians(330)), 5338000 + 8000 * math.sin(math.radians(330)))
A = 3000.0
S, C = fresnel(1500 / (A * math.sqrt(math.pi)))
x, y = A * math.sqrt(math.pi) * C, A * math.sqrt(math.pi) * S
g = math.radians(60)
m = (r[0] + x * math.cos(g) - y * math.sin(g), r[1] + x * math.sin(g) + y * math.cos(g))
open('points.txt', 'w').write('%.9f,%.9f\n%.9f,%.9f\n' % (r + m))
