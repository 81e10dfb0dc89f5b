import ezdxf, sys
doc = ezdxf.readfile(sys.argv[1])
msp = doc.modelspace()
faces = [p for p in msp.query('POLYLINE') if p.is_poly_face_mesh]
mailles = [p for p in msp.query('POLYLINE') if p.is_polygon_mesh]
xdict = doc.layers.get('0').get_extension_dict()
print('pface', len(faces), faces[0].dxf.layer if faces else '')
print('maille', len(mailles), mailles[0].dxf.m_count if mailles else 0, mailles[0].dxf.n_count if mailles else 0)
print('enregistrement', 'ZUREREV4_TEMP_VREL_DATA' in xdict)
