import ezdxf, math, re
doc = ezdxf.readfile('planches.dxf')
msp = doc.modelspace()
t = 0.25
listes = ['TN', 'Assise', 'Projet', 'Projet Fini', 'Decapage']
cadres = [e for e in msp.query('LWPOLYLINE') if e.dxf.layer == '0' and e.closed]
cadres.sort(key=lambda e: (-round(e.get_points('xy')[0][1], 6), e.get_points('xy')[0][0]))
print('feuilles', len(cadres))
resultats = [l.split('\t') for l in open('resultats.txt', newline='').read().split('\r\n')[2:]]
def dans(c, x, y):
    p = c.get_points('xy'); x0, y0 = p[0]; x1, y1 = p[2]
    return x0 - 1e-9 <= x <= x1 + 1e-9 and y0 - 1e-9 <= y <= y1 + 1e-9
textes = [(e.dxf.text, e.dxf.insert) for e in msp.query('TEXT')]
lignes = [(e.dxf.start, e.dxf.end) for e in msp.query('LINE')]
erreurs = []
coins = []
for k, c in enumerate(cadres):
    p = c.get_points('xy'); x0, y0 = p[0]; hauteur = p[2][1] - y0
    coins.append((x0, y0, hauteur))
    mes = [(s, q) for s, q in textes if dans(c, q[0], q[1])]
    entete = [s for s, q in mes if s.startswith('Profil Num:')]
    m = re.match(r'Profil Num:(\d+) au P\.K:([\d.]+)', entete[0]) if len(entete) == 1 else None
    if m is None:
        erreurs.append(('entete', k, entete)); continue
    station = int(m.group(1)); pk = float(m.group(2))
    if k < 5 and (station != k + 1 or abs(pk - 20 * k) > 1e-9): erreurs.append(('station', k, station, pk))
    ligne = resultats[station - 1]
    for nom, valeur in (('Remblai', ligne[4]), ('Deblai', ligne[5])):
        attendu = '%s : %.2f' % (nom, float(valeur))
        if attendu not in [s for s, q in mes]: erreurs.append(('surface', k, attendu))
    polys = [e for e in msp.query('LWPOLYLINE') if e.dxf.layer in listes and all(dans(c, x, y) for x, y in e.get_points('xy'))]
    for nom in listes:
        n = sum(1 for e in polys if e.dxf.layer == nom)
        if n != 1: erreurs.append(('polylignes', k, nom, n))
    # The comparison plane: the axis and the frame's left line start on the frame's bottom.
    pc = [float(s[4:]) for s, q in mes if s.startswith('P.C=')][0]
    oy = [q[1] for s, q in mes if s.startswith('P.C=')][0] - 0.2 * t
    montants = sorted((l for l in lignes if dans(c, l[0][0], l[0][1]) and abs(l[0][1] - oy) < 1e-9 and l[1][1] > l[0][1] + 1e-9 and abs(l[0][0] - l[1][0]) < 1e-9),
                      key=lambda l: l[1][1] - l[0][1])
    if len(montants) != 2: erreurs.append(('montants', k, len(montants))); continue
    axe, gauche = montants
    H = (gauche[1][1] - gauche[0][1])
    if abs((axe[1][1] - axe[0][1]) - 0.8 * H) > 1e-9: erreurs.append(('axe', k))
    ox = axe[0][0]
    fini = [e for e in polys if e.dxf.layer == 'Projet Fini'][0]
    yAxe = [y for x, y in fini.get_points('xy') if abs(x - ox) < 1e-9]
    # The finished surface is at the project line's elevation on the axis: 102 + pk / 100.
    if not yAxe or abs(oy + (102 + pk / 100) - yAxe[0] - pc) > 1e-6: erreurs.append(('pc dessin', k, pc, yAxe))
    zs = [y - oy + pc for e in polys for x, y in e.get_points('xy')]
    # Centred in the frame and rounded down; when rounding down would lift the top above a frame
    # barely taller than the sections, the lowest whole plane that keeps the top inside, as long
    # as the bottom stays above it.
    attendu = math.floor(min(zs) - (H - (max(zs) - min(zs))) * 0.5)
    bas = math.ceil(max(zs) - H - 1e-9)
    if attendu < bas <= min(zs) + 1e-9: attendu = bas
    if pc != attendu: erreurs.append(('pc formule', k, pc, min(zs), max(zs), H))
print('erreurs', erreurs)
# Three sheets, then two lower by the gap and the frame with its band; the lone sheet below.
print('rangees', len({round(c[1], 6) for c in coins[:3]}), len({round(c[1], 6) for c in coins[3:5]}), coins[0][1] > coins[3][1] > coins[5][1])
print('ecart', round(coins[0][1] - coins[3][1] - (2 + coins[0][2]), 9))
print('colonnes', round(coins[1][0] - coins[0][0] - (3 + (cadres[0].get_points('xy')[1][0] - coins[0][0])), 9))
