# The overlay of the two models' faces (layers "Terrain Naturel", cut, and "Nouveau apres", the
# reference) with shapely (recouvrement.py). The sums are compared with the printed results, the
# pairs with the report's rows (triangles are numbered in face order).
import re, ezdxf
from recouvrement import faces, recouvrement

doc = ezdxf.readfile('sortie.dxf')
A, B = faces(doc.modelspace(), 'Terrain Naturel'), faces(doc.modelspace(), 'Nouveau apres')
groups = sorted(len(g) for _, g in doc.groups)
assert groups == sorted([len(A), len(B), len(A)]), (groups, len(A), len(B))

# The second model above the first where the first lies below it.
pairs = recouvrement(A, B)

common = sum(p[0] for p in pairs.values())
above = sum(p[1] for p in pairs.values())
below = sum(p[2] for p in pairs.values())
assert above > 1e6 and below > 1e6, (above, below)   # both cut and fill

out = open('sortie.txt', encoding='utf-8', errors='replace').read()
def printed(label):
    return float(re.search(re.escape(label) + r': ([-0-9.]+)', out).group(1))
vol_above = printed('Volume de [Nouveau apres] au dessus  de [Terrain Naturel]')
vol_below = printed('Volume de [Nouveau apres] au dessous de [Terrain Naturel]')
assert abs(vol_above - above) <= 1e-6 * above, (vol_above, above)
assert abs(vol_below - below) <= 1e-6 * below, (vol_below, below)
s = printed('Surface de [Nouveau apres] au dessus  de [Terrain Naturel]') + \
    printed('Surface de [Nouveau apres] au dessous de [Terrain Naturel]') + \
    float(re.search(r'Surface Nulle:([-0-9.]+)', out).group(1))
assert abs(s - common) <= 1e-6 * common, (s, common)

rows = {}
lines = open('Comparaison MNT [Terrain Naturel] vs MNT [Nouveau apres].txt', newline='', encoding='cp1252').read().split('\r\n')
# The models named, the volume columns named as the command line names them, the totals last.
assert lines[0] == '' and lines[1].startswith('Comparaison de [Nouveau apres] par rapport à [Terrain Naturel]'), lines[:2]
assert lines[2].startswith('Tri1\tTri2\tSurf Comm \tVolume de [Nouveau apres] au dessus de [Terrain Naturel]\t'
                           'Volume de [Nouveau apres] au dessous de [Terrain Naturel]\tX1.1'), lines[2]
total_line = lines[-1].split('\t')
assert total_line[0] == 'Total' and total_line[1] == '', lines[-1]
for l in lines[3:-1]:
    f = l.split('\t')
    assert len(f) == 23, l
    rows[(int(f[0]), int(f[1]))] = tuple(float(v) for v in f[2:5])
assert abs(sum(r[0] for r in rows.values()) - common) <= 1e-6 * common
assert abs(float(total_line[2]) - common) <= 1e-6 * common, (total_line, common)
assert abs(float(total_line[3]) - vol_above) <= 1e-6 * vol_above and abs(float(total_line[4]) - vol_below) <= 1e-6 * vol_below, total_line
total = above + below
for k, (a, up, down) in pairs.items():
    if a < 1e-6:
        continue      # a sliver below the report's 6 decimals
    assert k in rows, k
    ra, rup, rdown = rows[k]
    assert abs(ra - a) <= 1e-6 * max(a, 1.0), (k, ra, a)
    assert abs(rup - up) <= 1e-6 * max(up, 1.0) and abs(rdown - down) <= 1e-6 * max(down, 1.0), (k, rows[k], pairs[k])
assert all(k in pairs or rows[k][0] < 1e-6 for k in rows), [k for k in rows if k not in pairs][:5]
print('ok', len(pairs), round(common), round(above), round(below))
