# The type table of a drawing's module record, read with ezdxf: the models (name, identifier,
# layers, default records, types with their records and shapes) and the table's tags.
import ezdxf

def table(chemin):
    doc = ezdxf.readfile(chemin)
    tags = list(doc.layers.get('0').get_extension_dict()['ZUREREV4_TEMP_VREL_DATA'].tags)
    i = next(k for k in range(1, len(tags) - 1)
             if tags[k].code == 91 and tags[k].value == 101 and tags[k + 1].value == 'Profils Routes')
    debut = k = i - 1
    def lire(code):
        nonlocal k
        t = tags[k]
        assert t.code == code, (k, t.code, code)
        k += 1
        return t.value
    def bloc():
        n = lire(92)
        octets = b''
        while len(octets) < n:
            octets += bytes(lire(310))
        return octets
    modeles = []
    for _ in range(lire(90)):
        ident, nom, n = lire(91), lire(300), lire(90)
        types = []
        for _ in range(lire(90)):
            tid, parent, tnom = lire(91), lire(91), lire(300)
            records = [bloc() for _ in range(lire(90))]
            formes = []
            for _ in range(lire(90)):
                segments = []
                for _ in range(lire(90)):
                    lire(70)
                    x1, x2, y1, y2 = lire(40), lire(40), lire(40), lire(40)
                    lire(90)
                    segments.append((x1, y1, x2, y2))
                formes.append(segments)
            types.append({'nom': tnom, 'id': tid, 'parent': parent, 'records': records, 'formes': formes})
        defauts = [bloc() for _ in range(n)]
        couches = [lire(300) for _ in range(n)]
        modeles.append({'nom': nom, 'id': ident, 'couches': couches, 'defauts': defauts, 'types': types})
    return modeles, [(t.code, t.value) for t in tags[debut:k]]
