# The ground line placed on the sheet, the band's straight element label, and the anonymous
# groups with their sizes (the named group of the station markers, emptied by the script, aside).
import ezdxf
doc = ezdxf.readfile('bande.dxf')
msp = doc.modelspace()
print('tn', [[(round(x, 6), round(y, 6)) for x, y in e.get_points('xy')] for e in msp.query('LWPOLYLINE')][0])
print('di', [(round(t.dxf.align_point[0], 6), round(t.dxf.align_point[1], 6)) for t in msp.query('TEXT') if t.dxf.text == 'Di=100.00'])
print('textes', sorted(t.dxf.text for t in msp.query('TEXT')))
print('groupes', [len(g) for nom, g in doc.groups if nom.startswith('*')])
