import ezdxf
msp = ezdxf.readfile('sortie.dxf').modelspace()
print('entites', len(msp.query('LWPOLYLINE POLYLINE 3DFACE')))
