import ezdxf
doc = ezdxf.readfile('profil.dxf')
msp = doc.modelspace()
def une(requete):
    [e] = msp.query(requete)
    return e
p = une('INSERT[name=="PLONG"]')
tn = une('LINE[layer=="TN"]')
bande = une('INSERT[layer=="BANDE"]')
cles = list(p.get_xdata('ZELV_DATA'))
assert (1000, 'ECHV') in cles and (1040, 10.0) in cles, cles
assert cles[cles.index((1000, 'HTN')) + 1] == (1005, tn.dxf.handle), cles
assert cles[cles.index((1000, 'HPROJ')) + 1] == (1005, bande.dxf.handle), cles
assert cles[cles.index((1000, 'ID')) + 1] == (1070, 7), cles
paires = [v for c, v in p.get_xdata('REZODIR_ZELV')]
assert paires == [0, 55, 50, 55, 50, 55, 50, 55, 50, 55], paires
pc1 = une('LINE[layer=="PC1"]')
pc2 = une('LINE[layer=="PC2"]')
chaine = list(pc1.get_xdata('ZELV_DATA'))
assert chaine[chaine.index((1000, 'NEXT-PC')) + 1] == (1005, pc2.dxf.handle), chaine

def enregistrement(entite, nom):
    return list(entite.get_extension_dict()[nom].tags)
statiques = enregistrement(tn, 'ELEMS_STATIQUES_PLONG')
codes = [(t.code, t.value) for t in statiques if t.code in (102, 330)]
assert codes == [(102, '{'), (102, '{'), (330, tn.dxf.handle), (102, '}'), (102, '}')], codes
[position] = [t.value for t in statiques if t.code == 10]
assert tuple(position)[:2] == (250.0, 80.0), position
proj = une('LINE[layer=="PROJ"]')
projet = [t.value for t in enregistrement(bande, 'ELEMS_PROJET_PLONG') if t.code == 330]
assert projet == [proj.dxf.handle], projet
drapeau = list(proj.get_xdata('ZELV_DATA'))
assert drapeau == [(1000, 'ELEMDUPROJET'), (1070, 1)], drapeau

[fleche] = msp.query('LWPOLYLINE')
assert [tuple(v[:2]) for v in fleche.get_points('xy')] == [(0, 0), (8.5, 0), (10, 0)]
textes = sorted((t.dxf.text, round(t.dxf.align_point[0], 6), round(t.dxf.align_point[1], 6)) for t in msp.query('TEXT')
                if t.dxf.text not in ('Q100', 'PK 0+005'))
# One value pair (at 0) under the line from 0 to 20: its altitude in the band, its difference above.
assert textes == [('+1.00', 1000, 565), ('56.00', 1000, 395)], textes
reportees = sorted((l.dxf.start[0], l.dxf.start[1], l.dxf.end[0], l.dxf.end[1]) for l in msp.query('LINE[layer=="REP"]'))
assert reportees == [(1080, 550, 1100, 550), (1100, 450, 1120, 450)], reportees
assert len(msp.query('LINE[layer=="0"]')) == 1
print('ok')
