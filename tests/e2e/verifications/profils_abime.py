# The profile record damaged in the drawing (its station count made huge): the drawing's data
# is not loaded, the person is told, and at the next save the record is kept aside as it is.
import ezdxf
doc = ezdxf.readfile('p1.dxf')
xrec = doc.layers.get('0').get_extension_dict()['ZUREREV4_TEMP_VREL_DATA']
tags = list(xrec.tags)
i = next(k for k in range(len(tags)) if tags[k].code == 92 and tags[k].value == 26)
# After the name: the assignment (91 90), the ground line count, then a count of pieces.
j = next(k for k in range(i, len(tags)) if tags[k].code == 90 and tags[k].value == 11)
tags[j] = ezdxf.lldxf.types.DXFTag(90, 2000000000)
xrec.reset(tags)
doc.saveas('abime.dxf')
