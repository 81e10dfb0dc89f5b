# The drawing, and the crossings expected with the curves of layers RESEAU (index 0) and
# RESEAU3D (index 1) in model-space order, and with all the crossing curves sorted by x.
import ezdxf
from alignements_geometrie import *
doc = ezdxf.new('R2010')
doc.appids.new('RIZIVIDUR4')
for nom in ('AXE', 'RESEAU', 'RESEAU3D', 'AUTRE'):
    doc.layers.new(nom)
msp = doc.modelspace()
msp.add_line((0, 0), (100, 0), dxfattribs={'layer': 'AXE'})
pl = msp.add_lwpolyline([clothoide(100 * i / 200) for i in range(201)], dxfattribs={'layer': 'AXE'})
pl.set_xdata('RIZIVIDUR4', [(1071, 123411412), (1011, (100, 0, 0)), (1011, (E[0], E[1], 0)),
                            (1011, (sommet_x, 0, 0)), (1011, (100, 0, 0)), (1011, (centre[0], centre[1], 0))])
# About the normal pointing down the x axis is -x and angles turn the other way.
debut = math.degrees(math.pi - thetaE)
arc = msp.add_arc((-centre[0], centre[1]), R, debut, debut + math.degrees(SWEEP),
                  dxfattribs={'layer': 'AXE', 'extrusion': (0, 0, -1)})
for p, q in ((arc.start_point, E), (arc.end_point, F)):
    assert proche(p, q, 1e-9), (p, q)
msp.add_line(F, G, dxfattribs={'layer': 'AXE'})

def ecart_cercle(s):
    x, y = clothoide_mp(s)
    return (x - 150) ** 2 + y ** 2 - 900
croisements = [(50.0, 0.0, 0)]
for a, b in ((0, 50), (50, 100)):
    croisements.append(clothoide(mpmath.findroot(ecart_cercle, (a, b), solver='bisect', tol=1e-25)) + (0,))
croisements.append((100.0, 0.0, 0))
r = (math.cos(thetaE - 0.3), math.sin(thetaE - 0.3))
u = (math.cos(aF), math.sin(aF))
M = (F[0] + 40 * u[0], F[1] + 40 * u[1])
n = (-u[1], u[0])
croisements += [(centre[0] + R * r[0], centre[1] + R * r[1], 1), (M[0], M[1], 1)]
msp.add_line((50, -10), (50, 10), dxfattribs={'layer': 'RESEAU'})
msp.add_circle((150, 0), 30, dxfattribs={'layer': 'RESEAU'})
msp.add_line((100, -5), (100, 5), dxfattribs={'layer': 'RESEAU'})  # through the first joint
msp.add_text('texte', dxfattribs={'layer': 'RESEAU', 'height': 2}).set_placement((60, -1))
msp.add_polyline3d([(centre[0] + 90 * r[0], centre[1] + 90 * r[1], 10),
                    (centre[0] + 110 * r[0], centre[1] + 110 * r[1], 40)], dxfattribs={'layer': 'RESEAU3D'})
msp.add_polyline3d([(M[0] + 20 * n[0], M[1] + 20 * n[1], 5), (M[0] - 20 * n[0], M[1] - 20 * n[1], 25)],
                   dxfattribs={'layer': 'RESEAU3D'})
msp.add_line((30, -5), (30, 5), dxfattribs={'layer': 'AUTRE'})
doc.saveas('axe.dxf')
with open('calques.txt', 'w') as f:
    for x, y, i in croisements:
        f.write('%.17g %.17g %d\n' % (x, y, i))
with open('selection.txt', 'w') as f:
    for x, y, i in sorted(croisements + [(30.0, 0.0, 2)]):
        f.write('%.17g %.17g 0\n' % (x, y))
