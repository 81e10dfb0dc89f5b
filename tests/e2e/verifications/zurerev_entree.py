# The input drawing, from an independent writer.
import ezdxf
doc = ezdxf.new('R2000')
doc.modelspace().add_line((0, 0), (5, 5), dxfattribs={'layer': 'EXISTANT'})
doc.saveas('entree.dxf')
