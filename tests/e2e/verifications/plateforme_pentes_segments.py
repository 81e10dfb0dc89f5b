# Slopes per segment: the bottom edge at 200 % daylights 1 outwards, the sides at 100 % 2
# outwards, the top edge (non-calculable) has none; the right edge, made non-calculable and then
# calculable again, has its line.
import ezdxf
doc = ezdxf.readfile('pentes.dxf')
lignes = [[(round(x, 9), round(y, 9)) for x, y, *_ in p.get_points()]
          for p in doc.modelspace().query('LWPOLYLINE[layer=="Polylines deblais 2D"]')]
assert len(lignes) == 3, lignes
bas = [l for l in lignes if all(y < 0 for x, y in l)]
assert len(bas) == 1 and all(y == -1 for x, y in bas[0]), bas
cotes = sorted(l[0][0] for l in lignes if l not in bas)
assert cotes == [-2, 22], cotes
assert all(y <= 22 for l in lignes for x, y in l), 'no line above the top edge'
print('ok')
