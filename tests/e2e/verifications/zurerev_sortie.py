import ezdxf, sys
doc = ezdxf.readfile('sortie.dxf')
lines = sorted((round(e.dxf.start.x, 6), round(e.dxf.start.y, 6), round(e.dxf.end.x, 6),
                e.dxf.end.y, e.dxf.layer) for e in doc.modelspace().query('LINE'))
print(lines)
sys.exit(0 if lines == [(0.0, 0.0, 5.0, 5.0, 'EXISTANT'), (0.0, 0.0, 10.0, 0.0, '0')] else 1)
