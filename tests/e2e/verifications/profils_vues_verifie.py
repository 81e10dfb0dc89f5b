import ezdxf, re
from profils import profils
doc = ezdxf.readfile('p1.dxf')
msp = doc.modelspace()
def genre(e):
    if not e.has_xdata('ZUREREV4'):
        return None
    x = e.get_xdata('ZUREREV4')
    return [v for c, v in x if c == 1070][0], [v for c, v in x if c == 1071][0]
bandes = [e for e in msp.query('LWPOLYLINE') if genre(e) and genre(e)[0] == 1]
ident = genre(bandes[0])[1]
print('bandes', [[tuple(round(c, 6) for c in p[:2]) for p in b.get_points()] for b in bandes])
rappels = [e for e in msp.query('LINE') if genre(e) and genre(e)[0] == 2]
print('rappels', len(rappels), [round(l.dxf.end.y, 6) for l in rappels][:3])

pl = open('p1.PL', 'rb').read()
attendu = ['TAILLE TEXTES \t2.50', 'ECHELLE VERTICALE \t10.00', 'DISTANCES CUMULEES ',
           'Profil "P1"  TN        ID %d' % ident, 'PC \t95.00']
attendu += ['"%d"\t%.4f\t%.4f' % (i + 1, 10.0 * i, 100.0 + 0.1 * i) for i in range(11)]
print('pl', pl == ''.join(l + '\r\n' for l in attendu).encode('cp1252'))

prv = open('p1.PRV', 'rb').read().decode('cp1252').split('\r\n')
lignes = [l for l in prv if l]
bons = all(l.startswith('AD %d ' % (i + 1)) and l.split('\t')[1] == '-15.00' and l.split('\t')[-2] == '15.00'
           for i, l in enumerate(lignes))
print('prv', len(lignes), bons, lignes[5].split('\t')[0])

deportes = {e.dxf.layer: sorted(set(round(p[1], 6) for p in e.get_points())) for e in msp.query('LWPOLYLINE')
            if e.dxf.layer.startswith('Axe deporte')}
print('deportes', deportes)

page = open('axes.htm', encoding='utf-8', errors='replace').read()
print('listing', 'Axe P1 ( longueur=100.000 )' in page, page.count('A.Droit'))

cadres = [e for e in msp.query('LWPOLYLINE') if e.closed and len(e) == 4 and genre(e) is None]
coins = sorted(set(round(e.get_points()[0][1], 6) for e in cadres), reverse=True)
par_ligne = [sum(1 for e in cadres if round(e.get_points()[0][1], 6) == y) for y in coins]
terrains = [e for e in msp.query('LWPOLYLINE') if e.dxf.layer == 'Terrain Naturel']
print('cadres', len(cadres), par_ligne, len(terrains), coins[0])
print('inverse', [tuple(round(v, 9) for v in p) for p in profils('p1inverse.dxf')['P1'][0][1]])
# The drawing as other programs read it.
print('audit', [str(e.message) for e in doc.audit().errors])
