# The inserted point blocks of a drawing, their names and places.
import ezdxf, sys
doc = ezdxf.readfile(sys.argv[1])
pts = []
for e in doc.modelspace().query('INSERT'):
    num = [a.dxf.text for a in e.attribs if a.dxf.tag.upper() in ('NUM', 'NUMERO', 'N')]
    pts.append((round(e.dxf.insert.x, 4), round(e.dxf.insert.y, 4)))
print(sorted(pts))
polys = doc.modelspace().query('LWPOLYLINE')
print('polylignes', [(p.dxf.color, len(p), p.closed) for p in polys])
