# Between the two runs: the second script, from the model left by the first.
from tin import Tin
t1, t2 = Tin('t1.tri'), Tin('t2.tri')
sous = t1.sous(780000.5, 5330000.5)
assert len(sous) == 1 and len(t2.t) == len(t1.t) - 1 and not t2.sous(780000.5, 5330000.5)
a, b, c = t1.coins(sous[0])
v = t2.v
lignes = ['LoadTri', 't2.tri']
for i, s in enumerate((a, b, c)):
    lignes.append('(entmake \'((0 . "POINT") (10 %.3f %.3f %.3f)))' % (v[s][0], v[s][1], v[s][2] + (1 if i == 2 else 0)))
lignes += ['AddTri'] + ['%.3f,%.3f' % (v[s][0], v[s][1]) for s in (a, b, c)] + ['SaveTri', 't3.tri']
# Two flippable inner edges apart from each other: one picked for Permut, one between 3D faces.
choix = []
for i in range(len(t2.e)):
    r = t2.permutable(i)
    if r and r[0] and all(not set(t2.e[i][:2]) & set(t2.e[j][:2]) for j in choix):
        choix.append(i)
    if len(choix) == 3:
        break
e1, e2, e3 = choix
def milieu(i):
    p, q = v[t2.e[i][0]], v[t2.e[i][1]]
    return '%.6f,%.6f' % ((p[0] + q[0]) / 2, (p[1] + q[1]) / 2)
def face(t):
    s = [v[k] for k in t2.coins(t)]
    return '(entmake \'((0 . "3DFACE") (10 %r %r %r) (11 %r %r %r) (12 %r %r %r) (13 %r %r %r)))' % (
        s[0] + s[1] + s[2] + s[2])
lignes += ['Permut', milieu(e1), '', 'SaveTri', 't4.tri']
lignes += [face(t2.e[e2][2]), face(t2.e[e2][3]), '3DPERMUT', milieu(e2), '', 'SaveTri', 't5.tri']
lignes += [face(t2.e[e3][2]), '3DSUPPR', 'd', '', 'SaveTri', 't6.tri']
lignes += ['TNTRANSFORMZ', '1', '10', 'SaveTri', 't7.tri', 'SAVEAS suite.dxf']
open('suite.scr', 'w').write('\n'.join(lignes) + '\n')
open('choix.txt', 'w').write('%d %d %d %d %d %d\n' % (a, b, c, e1, e2, e3))
