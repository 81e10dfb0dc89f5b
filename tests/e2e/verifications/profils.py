# The profile records of a drawing's module record, read from its xrecord with ezdxf: each
# profile's name and ground lines (name, then the pieces x1, x2, z1, z2).
import ezdxf

def profils(chemin):
    doc = ezdxf.readfile(chemin)
    xrec = doc.layers.get('0').get_extension_dict()['ZUREREV4_TEMP_VREL_DATA']
    tags = list(xrec.tags)
    trouves = {}
    for i in range(len(tags) - 1):
        # The 26-byte name block: 92 26 then one chunk.
        if tags[i].code != 92 or tags[i].value != 26 or tags[i + 1].code != 310:
            continue
        octets = bytes(tags[i + 1].value)
        if len(octets) != 26:
            continue
        nom = octets.split(b'\0')[0].decode('cp1252')
        k = i + 2
        k += 1                              # 91 model of the assignment
        n = tags[k].value; k += 1 + 2 * n   # 90 count, entries 91 40
        m = tags[k].value; k += 1
        lignes = []
        for _ in range(m):
            k += 2                          # 91 91
            nomLigne = tags[k].value; k += 1
            pieces = []
            p = tags[k].value; k += 1
            for _ in range(p):
                assert tags[k].value == 4677
                v = [t.value for t in tags[k + 2:k + 9]]
                pieces.append(tuple(v[:4]))
                k += 9
            lignes.append((nomLigne, pieces))
        trouves[nom] = lignes
    return trouves
