# Every sheet of a drawing (closed polylines of layer "0"), grouped by series (the sheets drawn
# from one corner, 1000 apart downwards from the plan), checked against the results file of its
# series: the header's station gives the row, the polylines of the sheet give the terrain line
# (the layer that is no project layer) and the project layer, whose areas between them shapely
# gives (aires_sections.py). Arguments: the drawing, the project layer, the results files.
# Prints "ecarts N" and "stations N".
import ezdxf, re, sys
from aires_sections import aires
doc = ezdxf.readfile(sys.argv[1])
projet = sys.argv[2]
series = sys.argv[3:]
msp = doc.modelspace()
routes = {'Assise', 'Projet', 'Projet Fini', 'Decapage'}
cadres = [e for e in msp.query('LWPOLYLINE') if e.dxf.layer == '0' and e.closed]
textes = [(e.dxf.text, e.dxf.insert) for e in msp.query('TEXT')]
lignes = [e for e in msp.query('LWPOLYLINE') if e.dxf.layer != '0']
def dans(c, x, y):
    p = c.get_points('xy'); x0, y0 = p[0]; x1, y1 = p[2]
    return min(x0, x1) - 1e-9 <= x <= max(x0, x1) + 1e-9 and min(y0, y1) - 1e-9 <= y <= max(y0, y1) + 1e-9
ecarts, vues = 0, 0
for k, fichier in enumerate(series):
    table = [l.split('\t') for l in open(fichier, newline='').read().split('\r\n')[2:]]
    for c in cadres:
        y = c.get_points('xy')[0][1]
        if not (-1000 * (k + 1) - 500 < y < -1000 * (k + 1) + 500):
            continue
        entete = [s for s, q in textes if dans(c, q[0], q[1]) and s.startswith('Profil Num:')]
        if len(entete) != 1:
            continue  # the profile view's band, or the frame inside a sheet
        station = int(re.match(r'Profil Num:(\d+)', entete[0]).group(1))
        # A sheet's sections lie inside its outline.
        p = c.get_points('xy'); x0, x1 = sorted((p[0][0], p[2][0])); y0, y1 = sorted((p[0][1], p[2][1]))
        mes = [l for l in lignes if all(x0 - 1e-9 <= x <= x1 + 1e-9 and y0 - 1e-9 <= y <= y1 + 1e-9 for x, y in l.get_points('xy'))]
        P = [l for l in mes if l.dxf.layer == projet]
        T = [l for l in mes if l.dxf.layer not in routes and not l.dxf.layer.startswith('Profs en travers de ')]
        if len(P) != 1 or len(T) != 1:
            print('polylignes', k, station, [l.dxf.layer for l in mes]); ecarts += 1; continue
        remblai, deblai = aires([tuple(p) for p in P[0].get_points('xy')], [tuple(p) for p in T[0].get_points('xy')])
        exporte = table[station - 1]
        vues += 1
        if abs(remblai - float(exporte[4])) > 1e-6 or abs(deblai - float(exporte[5])) > 1e-6:
            ecarts += 1
            print('station', k, station, remblai, exporte[4], deblai, exporte[5])
print('ecarts', ecarts)
print('stations', vues)
