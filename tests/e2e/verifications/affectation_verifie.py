# T2 over the whole axis from the single item at 20: 6 polylines from 0 to 100 at its offsets.
import ezdxf
doc = ezdxf.readfile('types.dxf')
msp = doc.modelspace()
lignes = list(msp.query('LWPOLYLINE[layer=="Trace_En_Plan_Chaussee"]'))
print('lignes', len(lignes), 'couleur', doc.layers.get('Trace_En_Plan_Chaussee').color)
r = lambda v: round(v, 6) + 0.0  # no -0.0
print('bouts', sorted((r(p[0][0]), r(p[-1][0]), r(-p[0][1]), r(-p[-1][1])) for p in (l.get_points('xy') for l in lignes)))
print('reperes', sum(1 for e in msp.query('LINE') if e.has_xdata('ZUREREV4')))
