# The road drawing of a drawing: the left carriageway edge's worst departure from the expected
# widths (4.5 at 0 going linearly to `largeur50` at 50, then kept), its width near station 25,
# the polylines of the layer and of the profile's group, the type markers.
import ezdxf, math, sys
doc = ezdxf.readfile(sys.argv[1])
R = 85.0
largeur50 = float(sys.argv[2])
msp = doc.modelspace()
lignes = list(msp.query('LWPOLYLINE[layer=="Trace_En_Plan_Voirie"]'))
print('lignes', len(lignes), 'couleur', doc.layers.get('Trace_En_Plan_Voirie').color)
def sur_arc(p):
    return R - math.hypot(p[0], p[1]), R * math.atan2(p[1], p[0])
gauche = [l for l in lignes if abs(sur_arc(l.get_points('xy')[0])[0] - 4.5) < 1e-6]
print('gauche', len(gauche))
ecart, a25 = 0.0, None
for p in gauche[0].get_points('xy'):
    d, s = sur_arc(p)
    attendu = 4.5 + (largeur50 - 4.5) * min(s, 50.0) / 50.0
    ecart = max(ecart, abs(d - attendu))
    if abs(s - 25.0) < 1e-6:
        a25 = d
print('ecart', ecart < 1e-6, 'a 25: %.6f' % a25 if a25 is not None else 'pas de sommet a 25')
groupes = [(nom, len(g)) for nom, g in doc.groups if nom.startswith('ZUREREV-GROUP-TPLAN-')]
print('groupes', [n for _, n in groupes])
def repere(e):
    return e.has_xdata('ZUREREV4') and (1070, 256) in [(t.code, t.value) for t in e.get_xdata('ZUREREV4')]
print('reperes', sum(1 for e in msp.query('LINE') if repere(e)))
