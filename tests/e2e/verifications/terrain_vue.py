# Another program opens a drawing made here on its TIN: the header's extents hold the mesh, the
# active view is centred on it and shows it whole, and the units are metres.
import ezdxf, sys
doc = ezdxf.readfile(sys.argv[1])
faces = [p for p in doc.modelspace().query('POLYLINE') if p.is_poly_face_mesh]
pts = [v.dxf.location for v in faces[0].vertices if v.is_poly_face_mesh_vertex]
xs, ys = [p.x for p in pts], [p.y for p in pts]
lo, hi = doc.header['$EXTMIN'], doc.header['$EXTMAX']
print('etendue', lo[0] <= min(xs) and lo[1] <= min(ys) and hi[0] >= max(xs) and hi[1] >= max(ys))
v = doc.viewports.get_config('*Active')[0].dxf
print('centre', min(xs) <= v.center[0] <= max(xs) and min(ys) <= v.center[1] <= max(ys))
print('entiere', v.height >= max(ys) - min(ys) and v.height * v.aspect_ratio >= max(xs) - min(xs))
print('serree', v.height < 2 * max(max(ys) - min(ys), (max(xs) - min(xs)) / v.aspect_ratio))
print('unites', doc.header.get('$INSUNITS'))
