import ezdxf
from raccordement_droites_reference import *
avant = clothoides(ezdxf.readfile('raccord.dxf'))
apres = clothoides(ezdxf.readfile('redessin.dxf'))
assert len(apres) == 2, apres
for a, b in zip(avant, apres):
    assert abs(a['A'] - b['A']) < 1e-9 and abs(a['L'] - b['L']) < 1e-9, (a, b)
    assert proche(a['debut'], b['debut'], 1e-9) and proche(a['fin'], b['fin'], 1e-9)
    assert a['sommets'] == b['sommets']
print('ok')
