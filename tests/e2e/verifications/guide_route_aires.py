# The road study of the user's guide: every sheet that DessTous drew (a closed polyline of layer
# "0" holding a "Profil Num:" header) gives the terrain line and the project layer drawn inside
# it, whose areas between them shapely gives (aires_sections.py); each is compared with the row
# of the results file (ExportCub) of its station, and the volumes follow by the mean areas.
# Arguments: the drawing, the project layer, the results file.
# Prints "ecarts N", "stations N" and the fill and cut volumes shapely's areas give.
import ezdxf, re, sys
from aires_sections import aires
doc = ezdxf.readfile(sys.argv[1])
projet = sys.argv[2]
table = [l.split('\t') for l in open(sys.argv[3], newline='').read().split('\r\n')[2:] if l]
msp = doc.modelspace()
routes = {'Assise', 'Projet', 'Projet Fini', 'Decapage'}
cadres = [e for e in msp.query('LWPOLYLINE') if e.dxf.layer == '0' and e.closed]
textes = [(e.dxf.text, e.dxf.insert) for e in msp.query('TEXT')]
lignes = [e for e in msp.query('LWPOLYLINE') if e.dxf.layer != '0']
def boite(c):
    p = c.get_points('xy'); xs = [q[0] for q in p]; ys = [q[1] for q in p]
    return min(xs), max(xs), min(ys), max(ys)
ecarts, aires_stations = 0, {}
for c in cadres:
    x0, x1, y0, y1 = boite(c)
    entete = [s for s, q in textes if x0 <= q[0] <= x1 and y0 <= q[1] <= y1 and s.startswith('Profil Num:')]
    if len(entete) != 1:
        continue  # the frame inside a sheet
    station = int(re.match(r'Profil Num:(\d+)', entete[0]).group(1))
    mes = [l for l in lignes if all(x0 - 1e-9 <= x <= x1 + 1e-9 and y0 - 1e-9 <= y <= y1 + 1e-9 for x, y in l.get_points('xy'))]
    P = [l for l in mes if l.dxf.layer == projet]
    T = [l for l in mes if l.dxf.layer not in routes and not l.dxf.layer.startswith('Profs en travers de ')]
    if len(P) != 1 or len(T) != 1:
        print('polylignes', station, [l.dxf.layer for l in mes]); ecarts += 1; continue
    remblai, deblai = aires([tuple(p) for p in P[0].get_points('xy')], [tuple(p) for p in T[0].get_points('xy')])
    exporte = table[station - 1]
    aires_stations[station] = (float(exporte[1]), remblai, deblai)
    if abs(remblai - float(exporte[4])) > 1e-6 or abs(deblai - float(exporte[5])) > 1e-6:
        ecarts += 1
        print('station', station, remblai, exporte[4], deblai, exporte[5])
print('ecarts', ecarts)
print('stations', len(aires_stations))
# Volumes by the mean areas between consecutive stations.
s = sorted(aires_stations.values())
vr = sum((b[0] - a[0]) * (a[1] + b[1]) / 2 for a, b in zip(s, s[1:]))
vd = sum((b[0] - a[0]) * (a[2] + b[2]) / 2 for a, b in zip(s, s[1:]))
print('volumes %.0f %.0f' % (vr, vd))
