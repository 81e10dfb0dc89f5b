# The profile assigns T1 from chainage 0 (its record written with ezdxf): T1 cannot be deleted.
import ezdxf
from ezdxf.lldxf.types import DXFTag
from ptravtype_table import table
modeles, _ = table('types.dxf')
talus = modeles[1]
t1 = talus['types'][0]
doc = ezdxf.readfile('types.dxf')
xrec = doc.layers.get('0').get_extension_dict()['ZUREREV4_TEMP_VREL_DATA']
tags = xrec.tags
i = next(k for k in range(len(tags) - 1)
         if tags[k].code == 92 and tags[k].value == 26 and bytes(tags[k + 1].value).split(b'\0')[0] == b'P1')
# After the name block: the assignment's model (91) and its entry count (90).
assert tags[i + 2].code == 91 and tags[i + 3].code == 90 and tags[i + 3].value == 0
tags[i + 2] = DXFTag(91, talus['id'])
tags[i + 3] = DXFTag(90, 1)
tags.insert(i + 4, DXFTag(40, 0.0))
tags.insert(i + 4, DXFTag(91, t1['id']))
doc.saveas('affecte.dxf')
