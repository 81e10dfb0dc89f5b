# Two point blocks at one spot: their data and where their visible labels stand, relative to
# the insertion point, in empile.dxf (as made), ecartes.dxf (after superpos) and remis.dxf
# (after superpos and one UNDO).
import ezdxf
def labels(name):
    doc = ezdxf.readfile(name)
    blocks = doc.modelspace().query('INSERT')
    assert len(blocks) == 2, len(blocks)
    out = []
    for b in blocks:
        ins = b.dxf.insert
        out.append([(a.dxf.tag, round(a.dxf.insert.x - ins.x, 9), round(a.dxf.insert.y - ins.y, 9))
                    for a in b.attribs if not a.is_invisible])
    return blocks, out
blocks, empile = labels('empile.dxf')
assert empile[0] == empile[1], empile
assert [tuple(t) for t in blocks[0].get_xdata('ZIZURERO')] == [
    (1070, 1), (1002, '{'), (1000, 'CLE'), (1070, 2), (1000, 'x'), (1002, '}')], blocks[0].get_xdata('ZIZURERO')
_, ecartes = labels('ecartes.dxf')
assert ecartes[0] != ecartes[1] and ecartes[0] != empile[0], ecartes
_, remis = labels('remis.dxf')
assert remis == empile, remis
print('ok')
