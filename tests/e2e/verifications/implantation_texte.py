# The text report, line by line.
from implantation_attendu import *
lignes = open('implantation.txt', encoding='cp1252').read().split('\n')
assert '\r' not in ''.join(l.rstrip('\r') for l in lignes)
lignes = [l.rstrip('\r') for l in lignes]
vus, station = {}, None
for l in lignes:
    c = l.split('\t')
    if l.startswith('Implantation à partir de '):
        station = l[len('Implantation à partir de '):].rsplit(' (', 1)[0]
    elif l.startswith('Station de référence '):
        nom, suite = l[len('Station de référence '):].split(' (X=')
        assert nom == reference(station), (l, station)
        S, R = STATIONS[station], STATIONS[nom]
        x, y, g = suite.replace(' Y=', ' ').replace(') Gis=', ' ').replace(' gr', '').split()
        assert float(x) == R[0] and float(y) == R[1], l
        assert abs(float(g) - gis(S, R)) < 5e-5, l
    elif l.startswith('P&'):
        p = trouve(float(c[3]), float(c[4]))
        s, r, angle, d = attendu()[p]
        assert s == station, (l, s)
        assert abs(float(c[1]) - angle) < 5e-5 and abs(float(c[2]) - d) < 5e-5, (l, angle, d)
        vus[p] = c[0]
assert len(vus) == len(attendu()) == 12, vus
assert len(set(vus.values())) == 12
# The header with its units, and a last line end.
assert 'Numéro\tAngle (gr)\tDistance (m)\tX (m)\tY (m)' in lignes, lignes
assert lignes[-1] == '' and '\t' not in ''.join(l for l in lignes if l.startswith(('Implantation', 'Station')))
# A point due east of a station oriented on a station due north.
assert 'P&1\t100.0000\t50.0000\t50.0000\t0.0000' in lignes, lignes
print('ok')
