# The point blocks of a drawing as ezdxf reads them, and an EXPORTPOINTS text file against them.
#   survey_annulation_blocs.py DESSIN          one line per point block, sorted: number, X, Y
#                                              (four decimals), altitude text, code
#   survey_annulation_blocs.py DESSIN EXPORT   every line of the export is a block of the drawing
#                                              (same name, X and Y within 0.05 mm, the altitude
#                                              the block shows with its decimals, the same code)
#                                              and every point block a line of the export: prints
#                                              what differs, exit status 1 then.
import sys
import ezdxf

doc = ezdxf.readfile(sys.argv[1])
assert not doc.audit().has_errors
lus = []
for b in doc.modelspace().query('INSERT'):
    att = {a.dxf.tag.upper(): a.dxf.text for a in b.attribs}
    if 'NUMPT' in att:
        lus.append((att['NUMPT'].strip(), (b.dxf.insert.x, b.dxf.insert.y, att.get('Z', '').strip(),
                                           int(att.get('CODE', '1')))))

if len(sys.argv) == 2:
    for nom, (x, y, z, code) in sorted(lus):
        print('%s|%.4f|%.4f|%s|%d' % (nom, x, y, z, code))
    sys.exit(0)

ecarts = []
blocs = {}
for nom, bloc in lus:
    if nom in blocs:
        ecarts.append('%s : deux blocs de ce nom dans le dessin' % nom)
    blocs[nom] = bloc


def meme_altitude(export, texte):
    # The block shows the altitude rounded to its code's decimals; "." and "" stand for none.
    if export == '.' or texte == '':
        return export == '.' and texte == ''
    decimales = len(texte.split('.')[1]) if '.' in texte else 0
    return abs(float(export) - float(texte)) <= 0.5 * 10 ** -decimales + 1e-9


exportes = set()
with open(sys.argv[2], encoding='cp1252') as f:
    for ligne in f:
        champs = ligne.rstrip('\r\n').split('\t')
        if len(champs) < 5:
            continue
        nom, x, y, z, code = champs[0].strip(), float(champs[1]), float(champs[2]), champs[3].strip(), int(champs[4])
        exportes.add(nom)
        if nom not in blocs:
            ecarts.append('%s exporté sans bloc dans le dessin' % nom)
            continue
        bx, by, bz, bcode = blocs[nom]
        if abs(bx - x) > 5e-5 or abs(by - y) > 5e-5 or not meme_altitude(z, bz) or bcode != code:
            ecarts.append('%s exporté %.4f %.4f %s %d, bloc %.4f %.4f %s %d' % (nom, x, y, z, code, bx, by, bz, bcode))
for nom in sorted(set(blocs) - exportes):
    ecarts.append('%s : bloc absent de l\'export' % nom)
for e in ecarts:
    print(e)
sys.exit(1 if ecarts else 0)
