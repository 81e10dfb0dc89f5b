import ezdxf, sys
doc = ezdxf.readfile(sys.argv[1])
erreurs = [str(e.message) for e in doc.audit().errors]
msp = doc.modelspace()
print('erreurs', erreurs[:3])
print('blocs', len(msp.query('INSERT')))
print('clothoide', any(e.has_xdata('RIZIVIDUR4') for e in msp.query('LWPOLYLINE')))
