# The blocks of the saved drawing against numpy: every point at its adjusted place, numbered,
# with code 100 and its altitude; the drawing audits clean.
import os, subprocess, sys
import ezdxf
ref = {}
z = {}
numpy_gn = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'moindres_carres_numpy.py')
sortie = subprocess.run([sys.executable, numpy_gn, 'reseau.mc', 'vrais.txt'], capture_output=True, text=True, check=True)
for ligne in sortie.stdout.splitlines():
    m = ligne.split()
    if m[0] == 'XY': ref[m[1]] = (float(m[2]), float(m[3]))
    if m[0] == 'Z': z[m[1]] = float(m[2])
fixes = {'A': (1000.0, 2000.0, 100.0), 'B': (1600.0, 2100.0, 104.25), 'C': (1300.0, 1500.0, 98.12)}
doc = ezdxf.readfile('moindres.dxf')
assert not doc.audit().has_errors
blocs = {}
for b in doc.modelspace().query('INSERT'):
    att = {a.dxf.tag: a.dxf.text for a in b.attribs}
    blocs[att['NUMPT']] = (b.dxf.insert.x, b.dxf.insert.y, att['CODE'], att['Z'])
assert sorted(blocs) == sorted(list(ref) + list(fixes)), sorted(blocs)
for nom, (x, y) in ref.items():
    bx, by, code, texte = blocs[nom]
    assert abs(bx - x) < 1e-6 and abs(by - y) < 1e-6, (nom, bx, x, by, y)
    assert code == '100' and abs(float(texte) - z[nom]) < 0.006, (nom, code, texte, z[nom])
for nom, (x, y, h) in fixes.items():
    bx, by, code, texte = blocs[nom]
    assert (bx, by) == (x, y) and float(texte) == h, (nom, bx, by, texte)
print('ok', len(blocs))
