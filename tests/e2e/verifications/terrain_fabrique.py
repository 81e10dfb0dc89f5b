# A drawing of survey points: POINT entities (one at altitude 0, a planimetric point) and point
# blocks with a "Z" attribute, written by ezdxf.
import ezdxf
doc = ezdxf.new('R2010')
bloc = doc.blocks.new('PT')
bloc.add_circle((0, 0), 0.2)
bloc.add_attdef('Z', (0.3, 0))
msp = doc.modelspace()
for x, y, z in [(0, 0, 101.2), (40, 5, 103.9), (38, 42, 99.5), (3, 37, 100.4), (20, 20, 0.0)]:
    msp.add_point((x, y, z))
for x, y, z in [(20, 0, '102.75'), (41, 22, '104.1'), (18, 40, '98.25'), (1, 18, '100.9'), (22, 19, '101.6')]:
    msp.add_blockref('PT', (x, y)).add_attrib('Z', z, (x + 0.3, y))
doc.saveas('releve.dxf')
