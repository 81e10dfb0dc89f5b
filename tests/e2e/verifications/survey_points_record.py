# Prints the tags of the record (argument 2, ZUREREV4_SPOT_DATA without it), the handles of 330
# tags replaced by the type of what they name.
import ezdxf, sys
doc = ezdxf.readfile(sys.argv[1])
cle = sys.argv[2] if len(sys.argv) > 2 else 'ZUREREV4_SPOT_DATA'
xrec = doc.entitydb[doc.layers.get('0').get_extension_dict()[cle].dxf.handle]
for code, valeur in xrec.tags:
    if code == 330:
        valeur = doc.entitydb[valeur].dxftype()
    elif code == 310:
        valeur = valeur.hex()
    print(code, valeur)
