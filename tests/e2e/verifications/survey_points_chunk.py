# The chunk that could not be decoded is kept as the bytes of its text.
import ezdxf
doc = ezdxf.readfile('sortie.dxf')
xrec = doc.entitydb[doc.layers.get('0').get_extension_dict()['ZUREREV4_SPOT_DATA_ILLISIBLE'].dxf.handle]
print([v.decode('latin-1') for c, v in xrec.tags if c == 310][0])
