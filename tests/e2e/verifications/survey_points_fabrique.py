# Writes entree.dxf (two tables: a point on an INSERT, one without altitude or block, a name with
# an accent) and abime.dxf (a table announcing more points than it holds).
import ezdxf
def point(nom, code, x, y, z, bloc):
    octets = nom.encode('cp1252')[:9].ljust(10, b'\0')
    fin = [(330, bloc)] if bloc else [(90, -9999999)]
    return [(92, 10), (310, octets), (90, code), (40, x), (40, y), (40, z)] + fin
def dessin(fichier, etiquettes):
    doc = ezdxf.new('R2010')
    doc.blocks.new('PT')
    bloc = doc.modelspace().add_blockref('PT', (10, 20)).dxf.handle
    xrec = doc.layers.get('0').new_extension_dict().add_xrecord('ZUREREV4_SPOT_DATA')
    xrec.reset(etiquettes(bloc))
    doc.saveas(fichier)
dessin('entree.dxf', lambda bloc: [(90, 1), (90, 2), (300, 'LEVE'), (90, 2)]
       + point('P1', 5, 10.0, 20.0, 101.25, bloc) + point('Borne né', 100, 1.5, 2.5, 1e38, None)
       + [(300, 'Levé sud'), (90, 1)] + point('3', 1, 5.0, 5.0, 7.5, None))
dessin('abime.dxf', lambda bloc: [(90, 0), (90, 1), (300, 'LEVE'), (90, 5)] + point('P1', 5, 1.0, 2.0, 3.0, None))
dessin('moins.dxf', lambda bloc: [(90, 0), (90, 1), (300, 'LEVE'), (90, 1)] + point('P1', 5, 1.0, 2.0, 3.0, None)
       + point('P2', 5, 4.0, 5.0, 6.0, None))
dessin('negatif.dxf', lambda bloc: [(90, 0), (90, -1), (300, 'LEVE'), (90, 1)] + point('P1', 5, 1.0, 2.0, 3.0, None))
# One character of the name's binary chunk that is no hexadecimal digit.
texte = open('entree.dxf', encoding='utf-8').read()
debut = texte.index('ZUREREV4_SPOT_DATA')
chunk = texte.index('\n310\n', texte.index('\n100\nAcDbXrecord', debut)) + 5
open('nonhex.dxf', 'w', encoding='utf-8').write(texte[:chunk] + 'G' + texte[chunk + 1:])
# The first point's x written as a text that is no number.
x = texte.index('\n 40\n', texte.index('\n100\nAcDbXrecord', debut)) + 5
open('nan.dxf', 'w', encoding='utf-8').write(texte[:x] + 'nan' + texte[texte.index('\n', x):])
doc = ezdxf.new('R2010')
doc.modelspace().add_line((0, 0, 0), (5, 5, 12))
doc.saveas('ligne.dxf')
