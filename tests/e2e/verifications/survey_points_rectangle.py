import ezdxf, sys
doc = ezdxf.readfile('rectangle.dxf')
pl = [[(round(x, 9), round(y, 9)) for x, y in e.get_points('xy')] + [e.closed]
      for e in doc.modelspace().query('LWPOLYLINE')]
print(pl)
sys.exit(0 if pl == [[(0, 0), (6, 0), (6, 2), (0, 2), True]] else 1)
