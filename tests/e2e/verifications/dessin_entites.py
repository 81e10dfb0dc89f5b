# The entities of a drawing's model space as ezdxf reads them (argument: its path), one line
# each in drawing order: type, layer, colour, then the geometry, numbers rounded to 6 places.
import sys, ezdxf

def n(x):
    return f"{round(x, 6) + 0.0:g}"

def p(v):
    return "(" + ",".join(n(c) for c in v) + ")"

doc = ezdxf.readfile(sys.argv[1])
for e in doc.modelspace():
    t = e.dxftype()
    head = f"{t} {e.dxf.layer} {e.dxf.get('color', 256)}"
    if t == "LINE":
        print(head, p(e.dxf.start), p(e.dxf.end))
    elif t == "LWPOLYLINE":
        sommets = " ".join(f"{p((x, y))}b{n(b)}" for x, y, b in e.get_points("xyb"))
        print(head, sommets, "fermée" if e.closed else "ouverte", "z" + n(e.dxf.elevation))
    elif t == "ARC":
        print(head, p(e.dxf.center), "r" + n(e.dxf.radius), n(e.dxf.start_angle), n(e.dxf.end_angle))
    elif t == "CIRCLE":
        print(head, p(e.dxf.center), "r" + n(e.dxf.radius))
    elif t == "POINT":
        print(head, p(e.dxf.location))
    elif t == "TEXT":
        print(head, p(e.dxf.insert), "h" + n(e.dxf.height), "a" + n(e.dxf.rotation), repr(e.dxf.text))
    else:
        print(head)
print("audit", len(doc.audit().errors))
