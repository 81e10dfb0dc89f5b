# The cut and fill areas of a computed set of sections against shapely's (aires_sections.py).
# Reads sections.txt: per station a line "T offset altitude ..." (the terrain), a line "P ..."
# (the project) and a line "A fill cut" (the computed areas). Prints each station that differs by
# more than 1e-6 relative (of 1 m² at least), then "ecarts N".
from aires_sections import aires
bad = 0
lines = open('sections.txt').read().split('\n')
for k in range(0, len(lines) - 1, 3):
    t = [float(v) for v in lines[k].split()[1:]]; p = [float(v) for v in lines[k + 1].split()[1:]]
    a = [float(v) for v in lines[k + 2].split()[1:]]
    if len(t) < 4 or len(p) < 4:
        if a[0] != 0 or a[1] != 0:
            bad += 1; print('station', k // 3, 'sans section', a)
        continue
    T = list(zip(t[0::2], t[1::2])); P = list(zip(p[0::2], p[1::2]))
    remblai, deblai = aires(P, T)
    if abs(remblai - a[0]) > 1e-6 * max(remblai, 1) or abs(deblai - a[1]) > 1e-6 * max(deblai, 1):
        bad += 1; print('station', k // 3, remblai, a[0], deblai, a[1])
print('ecarts', bad)
