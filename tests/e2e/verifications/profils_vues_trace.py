import ezdxf
doc = ezdxf.new()
msp = doc.modelspace()
msp.add_line((690000, 5320000), (710000, 5330000))
msp.add_arc((710000, 5338000), 8000, 270, 330)
doc.saveas('trace.dxf')
