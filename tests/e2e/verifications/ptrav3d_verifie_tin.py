from tin import Tin
t = Tin('projet.tri')
paires = [(p1, p2) for p1, p2, _, _ in t.e]
print('tin', len(t.v), len(t.t), len(set(paires)) == len(paires))
# Each station's edge of the platform is joined to the next station's by a strip.
a, b = t.sommet(20, 5), t.sommet(40, 5)
print('bande', t.arete(a, b), t.arete(t.sommet(20, -5), t.sommet(40, -5)))
