# A berm height of 0 written into the drawing's record is replaced by its default on opening,
# with a message, and the drawing saved again holds the default.
import struct
import ezdxf
from ezdxf.lldxf.types import DXFBinaryTag, DXFTag
from ptravtype_table import table
modeles, _ = table('records.dxf')
record = modeles[1]['types'][0]['records'][0]
doc = ezdxf.readfile('records.dxf')
tags = doc.layers.get('0').get_extension_dict()['ZUREREV4_TEMP_VREL_DATA'].tags
def blob(i):
    octets, j = b'', i + 1
    while len(octets) < tags[i].value:
        octets += bytes(tags[j].value)
        j += 1
    return octets, j
i = next(k for k in range(len(tags)) if tags[k].code == 92 and tags[k].value == 408 and blob(k)[0] == record)
abime = record[:344] + struct.pack('<d', 0.0) + record[352:]
tags[i + 1:blob(i)[1]] = [DXFBinaryTag(310, abime[p:p + 127]) for p in range(0, 408, 127)]
doc.saveas('abime.dxf')
