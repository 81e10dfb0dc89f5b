# leves.dxf: the survey record of three tables, "Levé nord" (the points of leve.xyz), "Trois"
# (three points) and "Sud" (four points, one without altitude).
import ezdxf
def point(nom, x, y, z):
    return [(92, 10), (310, nom.encode('cp1252').ljust(10, b'\0')), (90, 1), (40, x), (40, y), (40, z), (90, -9999999)]
nord = [tuple(float(v) for v in l.split()) for l in open('leve.xyz')]
tables = [('Levé nord', nord), ('Trois', [(0, 0, 1), (5, 0, 2), (0, 5, 3)]),
          ('Sud', [(0, 0, 1), (5, 0, 2), (0, 5, 1e38), (5, 5, 3)])]
etiquettes = [(90, 0), (90, len(tables))]
for nom, points in tables:
    etiquettes += [(300, nom), (90, len(points))]
    for i, (x, y, z) in enumerate(points):
        etiquettes += point(str(i + 1), x, y, z)
doc = ezdxf.new('R2010')
doc.layers.get('0').new_extension_dict().add_xrecord('ZUREREV4_SPOT_DATA').reset(etiquettes)
doc.saveas('leves.dxf')
