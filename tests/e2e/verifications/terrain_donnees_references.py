# The handles the survey record of a drawing names, and whether each names an object of it.
import ezdxf, sys
doc = ezdxf.readfile(sys.argv[1])
xrec = doc.entitydb[doc.layers.get('0').get_extension_dict()['ZUREREV4_SPOT_DATA'].dxf.handle]
print('references', [(v, v in doc.entitydb) for c, v in xrec.tags if c == 330])
