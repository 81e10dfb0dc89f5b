import ezdxf
doc = ezdxf.new('R2010')
msp = doc.modelspace()
msp.add_line((-1000, 0), (-10, 0), dxfattribs={'color': 3})
msp.add_line((0, 10), (0, 1000), dxfattribs={'color': 3})
doc.saveas('lignes.dxf')
