# The point blocks of a drawing as ezdxf reads them: one line per block, sorted, of its number,
# code, altitude and observation texts; the drawing must audit clean.
import sys
import ezdxf
doc = ezdxf.readfile(sys.argv[1])
assert not doc.audit().has_errors
lignes = []
for b in doc.modelspace().query('INSERT'):
    att = {a.dxf.tag.upper(): a.dxf.text for a in b.attribs}
    if 'NUMPT' in att:
        lignes.append('|'.join([att['NUMPT'], att.get('CODE', ''), att.get('Z', ''), att.get('OBS', '')]))
for ligne in sorted(lignes):
    print(ligne)
