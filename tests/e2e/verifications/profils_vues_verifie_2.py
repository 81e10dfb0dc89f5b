import ezdxf
doc = ezdxf.readfile('edite.dxf')
msp = doc.modelspace()
def marque(e):
    if not e.has_xdata('ZUREREV4'):
        return None, []
    x = e.get_xdata('ZUREREV4')
    return [v for c, v in x if c == 1070][0], [round(v, 6) for c, v in x if c == 1040]
rappels = sorted(round(e.dxf.start.x, 6) for e in msp.query('LINE') if marque(e)[0] == 2)
reperes = sorted(marque(e)[1][0] for e in msp.query('LINE') if marque(e)[0] == 3)
textes = {marque(e)[1][0]: e.dxf.text for e in msp.query('TEXT') if marque(e)[0] == 3}
print('rappels', rappels)
print('reperes', reperes)
print('textes', textes[35.0], textes[40.0], textes[45.0], 20.0 in textes)
print('audit', [str(e.message) for e in doc.audit().errors])
