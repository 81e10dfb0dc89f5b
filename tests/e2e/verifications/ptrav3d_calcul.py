# calcule.dxf: base.dxf with the profile's computed set filled; terrain.dxf: the same with only
# the terrain list. At each station (x = 0, 20 .. 100 on the alignment y = 0, heading +x) the
# terrain section is flat at 100 + 0.01 x from -20 to 20, and the project's is a 10 m platform at
# 100 with 1/1 slopes 3 m wide down to 97 (kinds 19, 2, 2, 19).
import ezdxf
from ezdxf.lldxf.types import DXFTag

def section(pk, ident, parent, couche, points, kinds):
    t = [DXFTag(40, 0.0), DXFTag(40, float(pk)), DXFTag(91, ident), DXFTag(91, parent), DXFTag(90, couche),
         DXFTag(40, float(pk)), DXFTag(40, 0.0), DXFTag(40, 0.0), DXFTag(90, len(kinds))]
    for (x1, y1), (x2, y2), k in zip(points, points[1:], kinds):
        t += [DXFTag(70, k), DXFTag(40, x1), DXFTag(40, x2), DXFTag(40, y1), DXFTag(40, y2)]
    return t

def liste(nom, parent, couche, forme):
    t = [DXFTag(91, parent), DXFTag(90, couche), DXFTag(300, nom), DXFTag(90, 6)]
    for i in range(6):
        pk = 20.0 * i
        points, kinds = forme(pk)
        t += section(pk, 5000 + 100 * couche + i, parent, couche, points, kinds)
    return t

def terrain(pk):
    z = 100.0 + 0.01 * pk
    return [(-20.0, z), (20.0, z)], [3]

def projet(pk):
    return [(-8.0, 97.0), (-5.0, 100.0), (0.0, 100.0), (5.0, 100.0), (8.0, 97.0)], [19, 2, 2, 19]

for sortie, avecProjet in (('calcule.dxf', True), ('terrain.dxf', False)):
    doc = ezdxf.readfile('base.dxf')
    tags = doc.layers.get('0').get_extension_dict()['ZUREREV4_TEMP_VREL_DATA'].tags
    idTerrain = tags[2].value
    # The empty set a new profile stores: eight sheet sizes, no name, no list, no station.
    vide = [(40, 0.0)] * 8 + [(90, 0)] * 3
    debuts = [i for i in range(len(tags) - len(vide) + 1)
              if [(t.code, t.value) for t in tags[i:i + len(vide)]] == vide]
    assert len(debuts) == 1, debuts
    i = debuts[0] + 9
    listes = liste('Terrain Naturel', idTerrain, 0, terrain)
    if avecProjet:
        listes += liste('Projet Fini', 101, 2, projet)
    tags[i:i + 1] = [DXFTag(90, 2 if avecProjet else 1)] + listes
    doc.saveas(sortie)
