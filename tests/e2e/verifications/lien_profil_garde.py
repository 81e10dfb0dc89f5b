import ezdxf
doc = ezdxf.readfile('lien.dxf')
tn = doc.modelspace().query('POINT[layer=="TNOBJ"]').first
d = tn.get_extension_dict()
print('abime', [t.code for t in d['ELEMS_STATIQUES_PLONG_ABIME'].tags])
print('statiques', [tuple(round(c, 6) for c in t.value)[:2] for t in d['ELEMS_STATIQUES_PLONG'].tags if t.code == 10])
