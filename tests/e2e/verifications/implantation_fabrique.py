# The design: a line north from (50, 0) to (50, 300), then a quarter circle turning right to
# (150, 400) around (150, 300). Drawn by ezdxf.
import ezdxf, math
doc = ezdxf.new('R2010')
doc.modelspace().add_lwpolyline([(50, 0, 0), (50, 300, -math.tan(math.pi / 8)), (150, 400, 0)], format='xyb')
doc.saveas('projet.dxf')
