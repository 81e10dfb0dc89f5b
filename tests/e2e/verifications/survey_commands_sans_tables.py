# The record of the point tables removed from a drawing: only the point blocks are left.
import ezdxf, sys
doc = ezdxf.readfile(sys.argv[1])
d = doc.layers.get('0').get_extension_dict()
d.discard('ZUREREV4_SPOT_DATA')
doc.saveas(sys.argv[2])
