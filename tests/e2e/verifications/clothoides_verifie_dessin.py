# DRWCLOTH from (0, 0) with A = 100, from a straight start to radius 100 (after one ended by a
# parameter of 0), then redrawn, then drawn again without annotations.
import ezdxf
from clothoides_lecture import *
a = ezdxf.readfile('dessin.dxf')
[k] = clothoides(a)
debut, fin, sommet, centreDebut, centreFin = k['points']
assert proche(debut, (0, 0), 1e-12) and proche(centreDebut, debut, 1e-12), k['points']
assert proche(fin, (97.5287688200345, 16.3714047375701), 1e-9), fin
assert proche(sommet, (67.5611134607274, 0), 1e-9), sommet
assert proche(centreFin, (49.5862149596142, 104.129660926607), 1e-9), centreFin
assert k['sommets'][0] == debut and k['sommets'][-1] == fin
assert calque(a, 'Infos_Alignements') == ['LINE', 'LINE', 'LWPOLYLINE', 'TEXT', 'TEXT'], calque(a, 'Infos_Alignements')
textes = sorted(e.dxf.text for e in a.modelspace().query('TEXT'))
assert textes == ['A=100.0000 S= 0.00 R=INF ', 'A=100.0000 S=100.000 R=100.000'], textes
assert a.layers.get('Infos_Alignements').color == 7
[g] = [g for _, g in a.groups]
assert len(g) == 6

b = ezdxf.readfile('redessin.dxf')
[r] = clothoides(b)
assert len(r['sommets']) == len(k['sommets'])
assert all(proche(p, q, 1e-9) for p, q in zip(r['sommets'], k['sommets']))
assert all(proche(p, q, 1e-9) for p, q in zip(r['points'], k['points']))
assert calque(b, 'Infos_Alignements') == calque(a, 'Infos_Alignements'), calque(b, 'Infos_Alignements')
assert len(b.modelspace()) == len(a.modelspace())
assert [len(g) for _, g in b.groups] == [6]

c = ezdxf.readfile('sans_infos.dxf')
assert len(clothoides(c)) == 2
assert calque(c, 'Infos_Alignements') == calque(a, 'Infos_Alignements')
assert sorted(len(g) for _, g in c.groups) == [1, 6]
print('ok')
