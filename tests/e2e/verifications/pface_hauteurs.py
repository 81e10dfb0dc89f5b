# The polyface meshes of a drawing (argument 1) against the point file they were made from
# (argument 2) with a reference Z and a factor (arguments 3 and 4): their layers, the lowest and
# highest Z of their vertices, and those expected: (z - reference) * factor for the tops, 0 for
# the bases of the walls and the box.
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
reference, facteur = float(sys.argv[3]), float(sys.argv[4])
faces = [p for p in doc.modelspace().query('POLYLINE') if p.is_poly_face_mesh]
zs = [v.dxf.location[2] for p in faces for v in p.vertices if v.dxf.flags & 192 == 192]
print('calques', sorted({p.dxf.layer for p in faces}))
print('z', round(min(zs), 3), round(max(zs), 3))
hauts = [(float(l.split()[2]) - reference) * facteur for l in open(sys.argv[2]) if l.strip()]
print('z', round(min(hauts + [0.0]), 3), round(max(hauts + [0.0]), 3))
