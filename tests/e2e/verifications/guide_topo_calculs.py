# The survey chapter of the user's guide computed again, by hand and with numpy, from the files
# its job read and wrote (run in the job's folder, the job's output saved as the first argument):
#   - the closed and the open traverse from their ".obs" files, by the textbook formulas (angles
#     spread equally, compass rule, levelling by distances or equally);
#   - the network of examples/guide/reseau.mc by Gauss-Newton weighted least squares (numpy), its
#     heights by one linear solution;
#   - the GSI file decoded word by word;
#   - the stake-out's angles and distances from the stations computed here.
# Each result is compared with what the program gave: the reports (4 decimals) and the drawing's
# blocks within 0.1 mm, the residuals and the chi-square of the job's output. Prints the lines the
# guide shows, as computed here, then "ecarts N" (the figures that disagree, each named first).
import math, re, sys
import numpy as np
import ezdxf

journal = open(sys.argv[1], encoding='utf-8', errors='replace').read()
TOUR = 400.0
ecarts = 0
montrees = []


def ecart(quoi, a, b, tol):
    global ecarts
    if not abs(a - b) <= tol:
        ecarts += 1
        print('ECART', quoi, a, b)


def gis(p, q):
    return math.atan2(q[0] - p[0], q[1] - p[1]) * 200 / math.pi % TOUR


def demi_tour(a):
    a = math.fmod(a, TOUR)
    return a - TOUR if a > TOUR / 2 else a + TOUR if a <= -TOUR / 2 else a


def jetons(ligne):
    return re.findall(r'"[^"]*"|[^\s:=]+', ligne)


def lire_obs(nom):
    d = {'lignes': []}
    for ligne in open(nom, encoding='cp1252'):
        if ligne.startswith('*'):
            continue
        j = [t.strip('"') for t in jetons(ligne)]
        if len(j) == 2:
            d[j[0][:4].upper()] = j[1]
        elif len(j) == 4:
            d['lignes'].append((j[0], float(j[1]), float(j[2]), float(j[3])))
        elif len(j) == 10:
            d[j[0]] = (j[1],) + tuple(float(v) for v in j[3::2])
    return d


def compas(depart, gisements, distances, arrivee):
    """Stations from `depart` along the legs, the misclosure on `arrivee` shared by lengths."""
    dx = [d * math.sin(g * math.pi / 200) for g, d in zip(gisements, distances)]
    dy = [d * math.cos(g * math.pi / 200) for g, d in zip(gisements, distances)]
    fx, fy = arrivee[0] - depart[0] - sum(dx), arrivee[1] - depart[1] - sum(dy)
    L = sum(distances)
    pts = [depart]
    for i, d in enumerate(distances):
        pts.append((pts[-1][0] + dx[i] + fx * d / L, pts[-1][1] + dy[i] + fy * d / L))
    pts[-1] = arrivee
    return pts


def niveler(z0, denivelees, longueurs, attendu, mode):
    f = sum(denivelees) - attendu
    if mode == 'simple':
        poids = [1.0] * len(longueurs)
    elif mode == 'distance':
        poids = longueurs
    else:
        poids = [math.sqrt(l) for l in longueurs]
    z = [z0]
    for dz, p in zip(denivelees, poids):
        z.append(z[-1] + dz - f * p / sum(poids))
    return z


def cellules_finales(html):
    """Station, X, Y, Z of the report's last table."""
    texte = open(html, encoding='utf-8', errors='replace').read()
    fin = texte[max(texte.rfind('finales'), texte.rfind('finaux')):]
    cel = [re.sub(r'<[^>]*>', '', c).strip() for c in re.split(r'<TD[^>]*>', fin)]
    r = {}
    for i in range(len(cel) - 3):
        try:
            r[cel[i]] = tuple(float(v) for v in cel[i + 1:i + 4])
        except ValueError:
            pass
    return r


stations = {}  # name: (x, y, z), as computed here


def fermeture_lineaire(html, gisements, distances, ecart_x, ecart_y):
    """The linear misclosure of the legs against (ecart_x, ecart_y), checked against the report's
    line; the misclosure computed here and the report's ratio "1:N" (N, a length over a hundredth
    of a millimetre, moves with the last decimals of the data: within 1 % of the one computed
    here, from the ".obs" file's five decimals)."""
    fx = ecart_x - sum(d * math.sin(g * math.pi / 200) for g, d in zip(gisements, distances))
    fy = ecart_y - sum(d * math.cos(g * math.pi / 200) for g, d in zip(gisements, distances))
    f, longueur = math.hypot(fx, fy), sum(distances)
    texte = open(html, encoding='utf-8', errors='replace').read()
    lu = re.search(r'Fermeture linéaire=([-\d.]+) m sur ([\d.]+) m \(1:(\d+)\)', texte)
    if lu is None:
        ecart(html + ' fermeture lineaire absente', 0, 1, 0)
        return f, 0
    ecart(html + ' fermeture lineaire', float(lu[1]), round(f, 4), 0.6e-4)
    ecart(html + ' longueur', float(lu[2]), round(longueur, 4), 0.6e-4)
    ecart(html + ' rapport 1:N', int(lu[3]), longueur / f, 0.01 * longueur / f)
    return f, int(lu[3])


def comparer(nom_rapport, calculees):
    rapport = cellules_finales(nom_rapport)
    for nom, p in calculees.items():
        for k in range(3):
            ecart(nom_rapport + ' ' + nom, rapport[nom][k], round(p[k], 4), 0.6e-4)
        stations[nom] = p


# The closed traverse: row i is measured at station i, clockwise from the station before to the
# next one; its interior angle is the turn less that; their sum is (n - 2) half turns.
f = lire_obs('fermee.obs')
nom0, x0, y0, z0, nord = f['Nom']
lignes = f['lignes']
n = len(lignes)
interieurs = [TOUR - a for _, a, _, _ in lignes]
fermeture = demi_tour(sum(interieurs) - (n - 2) * TOUR / 2)
g = [nord]
for i in range(1, n):
    g.append((g[-1] + TOUR / 2 - (interieurs[i] - fermeture / n)) % TOUR)
pts = compas((x0, y0), g, [l[2] for l in lignes], (x0, y0))
longueurs = [math.dist(pts[i], pts[i + 1]) for i in range(n)]
z = niveler(z0, [l[3] for l in lignes], longueurs, 0.0, f['NIVE'].lower())
noms = [nom0] + [l[0] for l in lignes[:-1]]
comparer('fermee.html', {noms[i]: (pts[i][0], pts[i][1], z[i]) for i in range(n)})
# What the guide says of it: -2.4 mgr, 8.2 mm (1:84586), 14 mm.
ecart('fermeture angulaire', round(fermeture * 1000, 1), -2.4, 1e-9)
f_lin, rapport = fermeture_lineaire('fermee.html', g, [l[2] for l in lignes], 0.0, 0.0)
ecart('fermeture lineaire', round(f_lin * 1000, 1), 8.2, 1e-9)
ecart('rapport de fermeture', rapport, 84586, 0)
# The same angles read as degrees: interior angles 360 less each, (n - 2) half turns of 180.
en_degres = sum(360 - a for _, a, _, _ in lignes) - (n - 2) * 180
ecart('angles en degres', round(en_degres, 4), -140.0024, 1e-9)
ecart('controle d\'unite en degres', n * 360 / 400, 4.5, 1e-12)
# The angular tolerance the guide gives: 5 mgr times the root of the 5 angles, beyond the
# misclosure of 2.4 mgr.
ecart('tolerance angulaire', round(0.005 * math.sqrt(n), 5), 0.01118, 1e-12)
assert abs(fermeture) < 0.005 * math.sqrt(n)
ecart('fermeture en altitude', round(sum(l[3] for l in lignes) * 1000), 14, 0)

# The bearings "Cal" gives: from the reference R1 (1250, 2400) to G1, from G2 to its reference
# R2 (1900, 2200).
for gisement in (gis((1250, 2400), (1300, 2000)), gis((1650, 2050), (1900, 2200))):
    montrees.append('[1080] champ "%.4f" (lecture seule)' % gisement)

# The open traverse: the start's bearing runs from its reference to the start, the arrival's from
# the arrival to its reference; each angle clockwise from the station before to the next.
o = lire_obs('ouverte.obs')
dep, arr = o['Depart'], o['Arrivee']
lignes = o['lignes']
n = len(lignes)
porte = [dep[4]]
for _, a, _, _ in lignes:
    porte.append(porte[-1] + a + TOUR / 2)
porte.append(porte[-1] + float(o['FERM']) + TOUR / 2)
fermeture = demi_tour(porte[-1] - arr[4])
assert abs(fermeture) <= n + 1
g = [(porte[i + 1] - (i + 1) * fermeture / (n + 1)) % TOUR for i in range(n)]
pts = compas((dep[1], dep[2]), g, [l[2] for l in lignes], (arr[1], arr[2]))
longueurs = [math.dist(pts[i], pts[i + 1]) for i in range(n)]
z = niveler(dep[3], [l[3] for l in lignes], longueurs, arr[3] - dep[3], o['NIVE'].lower())
noms = [dep[0]] + [l[0] for l in lignes]
comparer('ouverte.html', {noms[i]: (pts[i][0], pts[i][1], z[i]) for i in range(n + 1)})
# 1.6 mgr, 10.0 mm (1:39207), 1 mm.
ecart('fermeture angulaire', round(fermeture * 1000, 1), 1.6, 1e-9)
ecart('tolerance angulaire', round(0.005 * math.sqrt(n + 1), 5), 0.01, 1e-12)
assert abs(fermeture) < 0.005 * math.sqrt(n + 1)
f_lin, rapport = fermeture_lineaire('ouverte.html', g, [l[2] for l in lignes], arr[1] - dep[1], arr[2] - dep[2])
ecart('fermeture lineaire', round(f_lin * 1000, 1), 10.0, 1e-9)
ecart('rapport de fermeture', rapport, 39207, 0)
# The arrival's bearing typed the other way round: a misclosure of -199.9984 grades, refused.
ecart('gisement inverse', round(demi_tour(porte[-1] - (arr[4] + TOUR / 2)), 4), -199.9984, 1e-9)
ecart('fermeture en altitude', round((sum(l[3] for l in lignes) - (arr[3] - dep[3])) * 1000), 1, 0)

# The network: the file read by its grammar, the second of two equal observations dropped, then
# Gauss-Newton on the plane observations and one linear solution of the height differences.
fixes, obs = {}, []
unite, section = 200 / math.pi, 'XYZ'
for ligne in open('examples/guide/reseau.mc', encoding='cp1252'):
    m = re.split(r'[\s:=]+', ligne.strip().upper())
    if not m[0] or m[0].startswith('*'):
        continue
    if m[0] in ('XYZ', 'OBS'):
        section = m[0]
        continue
    if m[0] == 'ANGLES':
        unite = {'GRADES': 200 / math.pi, 'DEGRES': 180 / math.pi, 'RADIANS': 1.0}[m[1]]
        continue
    if section == 'XYZ':
        fixes[m[0]] = tuple(float(v) for v in m[1:4])
        continue
    m += ['-'] * (9 - len(m))
    val = [None if v == '-' else float(v) for v in m[3:9]]
    for k, genre in enumerate('ADH'):
        if val[k] is not None:
            # A weight left out comes from the formulas (1.0 by default); 0 counts as 1.
            obs.append([genre, m[0], m[1] if genre == 'A' else '-', m[2],
                        val[k] / unite if genre == 'A' else val[k], val[3 + k] or 1.0, len(obs)])
# The weights' list shows the angle read in degrees in grades, and the weights as read.
for ob in obs:
    if ob[6] in (1, 32):
        valeur = ob[4] * 200 / math.pi if ob[0] == 'A' else ob[4]
        montrees.append('%d | %s | %s | %s | %s | %.4f | %.4f' % (
            ob[6], {'A': 'Ang', 'D': 'Dist'}[ob[0]], '' if ob[2] == '-' else ob[2], ob[1], ob[3], valeur, ob[5]))
gardees = []
for ob in obs:
    meme = [p for p in gardees if p[0] == ob[0] != 'H' and (
        p[1:4] == ob[1:4] or (ob[0] == 'D' and (p[1], p[3]) == (ob[3], ob[1])))]
    if meme:
        montrees.append("Suppression de l'observation %d (équivalente à l'observation %d)" % (ob[6], meme[0][6]))
    else:
        gardees.append(ob)
inconnus = sorted({p for ob in gardees for p in (ob[1], ob[3])} - set(fixes))
xy = {p: np.array(v[:2]) for p, v in fixes.items()}
# Starting places: by bearing and distance from known stations, else the mean of known neighbours.
while len(xy) < len(fixes) + len(inconnus):
    avant = len(xy)
    for ob in gardees:
        s, r, t = ob[1:4]
        if ob[0] != 'A' or s not in xy or t in xy or (r != 'NORD' and r not in xy):
            continue
        d = [q for q in gardees if q[0] == 'D' and {q[1], q[3]} == {s, t}]
        if d:
            a = ob[4] + (0 if r == 'NORD' else gis(xy[s], xy[r]) * math.pi / 200)
            xy[t] = xy[s] + d[0][4] * np.array([math.sin(a), math.cos(a)])
    if len(xy) == avant:
        for p in inconnus:
            voisins = [xy[q] for ob in gardees for q in (ob[1], ob[3]) if p in (ob[1], ob[3]) and q in xy]
            if p not in xy and voisins:
                xy[p] = np.mean(voisins, axis=0)
plan = [ob for ob in gardees if ob[0] != 'H']
colonne = {p: i for i, p in enumerate(inconnus)}


def mesure(ob, pos):
    s, r, t = (pos.get(q) for q in ob[1:4])
    if ob[0] == 'D':
        return math.dist(s, t)
    a = gis(s, t) - (0 if ob[2] == 'NORD' else gis(s, r))
    return (a % TOUR) * math.pi / 200


for iteration in range(50):
    A = np.zeros((len(plan), 2 * len(inconnus)))
    L = np.zeros(len(plan))
    for i, ob in enumerate(plan):
        L[i] = ob[4] - mesure(ob, xy)
        if ob[0] == 'A':
            L[i] = (L[i] + math.pi) % (2 * math.pi) - math.pi
        for k, p in enumerate(inconnus):  # derivatives by central differences of 1 mm
            if p not in ob[1:4]:
                continue
            for c in range(2):
                plus, moins = dict(xy), dict(xy)
                plus[p] = xy[p] + 1e-3 * np.eye(2)[c]
                moins[p] = xy[p] - 1e-3 * np.eye(2)[c]
                difference = mesure(ob, plus) - mesure(ob, moins)
                if ob[0] == 'A':
                    difference = (difference + math.pi) % (2 * math.pi) - math.pi
                A[i, 2 * k + c] = difference / 2e-3
    w = np.sqrt([ob[5] for ob in plan])
    dx = np.linalg.lstsq(A * w[:, None], L * w, rcond=None)[0]
    for p, k in colonne.items():
        xy[p] = xy[p] + dx[2 * k:2 * k + 2]
    if np.abs(dx).max() < 1e-10:
        break
residus = {}
chi2 = 0.0
for ob in plan:
    v = mesure(ob, xy) - ob[4]
    if ob[0] == 'A':
        v = (v + math.pi) % (2 * math.pi) - math.pi
    residus[ob[6]] = v * (1000 if ob[0] == 'D' else 200e3 / math.pi)
    chi2 += ob[5] * v * v
hauteurs = [ob for ob in gardees if ob[0] == 'H']
A = np.zeros((len(hauteurs), len(inconnus)))
L = np.zeros(len(hauteurs))
for i, ob in enumerate(hauteurs):
    L[i] = ob[4]
    for signe, p in ((-1, ob[1]), (1, ob[3])):
        if p in fixes:
            L[i] -= signe * fixes[p][2]
        else:
            A[i, colonne[p]] = signe
w = np.sqrt([ob[5] for ob in hauteurs])
z = np.linalg.lstsq(A * w[:, None], L * w, rcond=None)[0]
ax = {}  # A x of each height difference, in mm: what the heights solved give, known heights in L
for i, ob in enumerate(hauteurs):
    ax[ob[6]] = (A[i] @ z) * 1000
    residus[ob[6]] = (A[i] @ z - L[i]) * 1000
chi2z = float(sum(ob[5] * (A[i] @ z - L[i]) ** 2 for i, ob in enumerate(hauteurs)))
for p, k in colonne.items():
    stations[p] = (xy[p][0], xy[p][1], z[k])
    montrees.append('[%s] ( %.4f %.4f %.4f )' % (p, xy[p][0], xy[p][1], z[k]))
for p, v in fixes.items():
    stations[p] = v
# The last report of each kind in the job's output: its residuals (after "- L :", what the last
# iteration leaves in the plane, what the heights' solution leaves) and its chi-square.
derniers = {}
for numero, v in re.findall(r"observation (\d+)  =[^(]*\(- L : *([-\d.]+)", journal):
    derniers[int(numero)] = float(v)
ecart('residus', len(derniers), len(residus), 0)
for numero, v in residus.items():
    ecart('residu %d' % numero, derniers.get(numero, math.inf), v, 1e-4)
valeurs_chi2 = [float(v) for v in re.findall(r'Valeur du chi 2= *([-\d.]+)', journal)]
ecart('chi2 plan', valeurs_chi2[-2], chi2, 1e-6 * max(1.0, chi2))
ecart('chi2 altitudes', valeurs_chi2[-1], chi2z, 1e-9)
deuxieme = next(ob for ob in hauteurs if ob[6] == 2)
montrees.append(re.sub(' +', ' ', 'Résidu pour l\'observation 2  =%14.10f mm (- L : %14.10f mm), dénivelée %s–%s'
                       % (round(ax[2], 6), round(residus[2], 6), deuxieme[1], deuxieme[3])))
# What the guide says of the plane: chi-square 6.146, the largest residuals 11.1 mm on the
# distance P4-P6 (observation 30) and 1.2 mgr on the angle at N2 from N3 to P4 (observation 9).
ecart('chi2 du guide', round(chi2, 3), 6.146, 1e-9)
distances = [ob[6] for ob in plan if ob[0] == 'D']
angles = [ob[6] for ob in plan if ob[0] == 'A']
ecart('plus grand residu de distance', max(distances, key=lambda k: abs(residus[k])), 30, 0)
ecart('plus grand residu d\'angle', max(angles, key=lambda k: abs(residus[k])), 9, 0)
ecart('residus du guide', round(residus[30], 1) + round(residus[9], 1), 11.1 - 1.2, 1e-9)
montrees.append('Valeur du chi 2= %.10f' % chi2z)
# The figures after each chi-square: observations used, unknowns, redundancy and
# sigma0 = sqrt(chi2 / r), for the plane (two unknowns a point) and the heights (one).
for n, u, c in ((len(plan), 2 * len(inconnus), chi2), (len(hauteurs), len(inconnus), chi2z)):
    montrees.append('Observations : %d, inconnues : %d, surabondance : %d, sigma0 = racine(chi 2 / %d) = %.4f'
                    % (n, u, n - u, n - u, math.sqrt(c / (n - u))))

# The drawing: every point placed at the place computed here, its altitude shown to the cm.
doc = ezdxf.readfile('topo.dxf')
blocs = {}
for b in doc.modelspace().query('INSERT'):
    att = {a.dxf.tag: a.dxf.text for a in b.attribs}
    if 'NUMPT' in att:
        blocs[att['NUMPT']] = (b.dxf.insert.x, b.dxf.insert.y, float(att['Z']), att['CODE'])
ecart('blocs', len(blocs), len(stations), 0)
for nom, (x, y, h) in stations.items():
    bx, by, bz, code = blocs.get(nom, (math.inf,) * 3 + ('',))
    ecart('bloc ' + nom, math.hypot(bx - x, by - y), 0.0, 1e-4)
    ecart('altitude ' + nom, bz, round(h, 2), 1e-9)
    ecart('code ' + nom, float(code or 0), 100, 0)
    montrees.append('%s | %.3f | %.3f | %.3f | 100' % (nom, x, y, h))

# The GSI file, word by word: index, four information characters (the last one the units),
# sign, data.
DECIMALES = [3, 3, 5, 5, 5, 4, 4, 4, 5]
for ligne in open('examples/guide/station.gsi'):
    mots = ligne.split()
    texte = []
    for mot in mots:
        wi, unites, signe, donnee = int(mot[:2]), mot[5], mot[6], mot[7:]
        if wi in (21, 22, 31, 32, 33, 87, 88):
            u = int(unites) if unites.isdigit() else 0
            v = int(donnee) / 10 ** DECIMALES[u] * (-1 if signe == '-' else 1)
            if u in (1, 7):
                v *= 0.3048
            elif u == 3:
                v *= 400 / 360
            elif u == 4:  # D.MMSSs: degrees, minutes, seconds and tenths
                n = int(donnee)
                v = (n // 100000 + n // 1000 % 100 / 60 + n % 1000 / 36000) * 400 / 360 * (-1 if signe == '-' else 1)
            etiquette = {21: 'ah= ', 22: 'av= ', 31: 'di= ', 32: 'dh= ', 33: 'dz= ', 87: 'hmire=', 88: 'happ='}[wi]
            texte.append(etiquette + '%.5f' % v)
        elif wi == 11:
            texte.append(donnee.lstrip('0.'))
        elif 71 <= wi <= 79:
            texte.append('CodePt= ' + donnee.lstrip('0.'))
        elif wi == 42:
            texte.append('Stationner en ' + donnee.lstrip('0.'))
        elif wi == 43:
            texte.append('Hauteur Appareil= %s (mm)' % donnee.lstrip('0.'))
    montrees.append(' '.join(texte))

# The stake-out: from each station, the angle clockwise from its reference to the point and the
# horizontal distance, from the stations computed here.
station = reference = None
for ligne in open('implantation.txt', encoding='cp1252'):
    m = ligne.split()
    if m[:2] == ['Station', ':']:
        station = m[2]
        montrees.append('Station : %s (X=%.4f Y=%.4f)' % ((station,) + stations[station][:2]))
    elif m[:3] == ['Station', 'de', 'référence']:
        reference = m[3]
        s, r = stations[station], stations[reference]
        montrees.append('Station de référence %s (X=%.4f Y=%.4f) Gis=%.4f gr' % ((reference,) + r[:2] + (gis(s, r),)))
    elif m and m[0].startswith('PT.'):
        p = (float(m[3]), float(m[4]))
        s, r = stations[station], stations[reference]
        angle = (gis(s, p) - gis(s, r)) % TOUR
        ligne_calculee = '%s %.4f %.4f %.4f %.4f' % (m[0], angle, math.dist(s[:2], p), p[0], p[1])
        ecart('implantation ' + m[0], float(m[1]), round(angle, 4), 0.6e-4)
        ecart('implantation ' + m[0], float(m[2]), round(math.dist(s[:2], p), 4), 0.6e-4)
        montrees.append(ligne_calculee)

for ligne in montrees:
    print(ligne)
print('ecarts', ecarts)
