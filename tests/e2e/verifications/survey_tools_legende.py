import ezdxf
doc = ezdxf.readfile('legende.dxf')
msp = doc.modelspace()
texts = sorted(((t.dxf.text, round(t.dxf.insert.x, 9), round(t.dxf.insert.y, 9)) for t in msp.query('TEXT')),
               key=lambda t: -t[2])
# Blocks 2, texts 1, spacing 1: one line every 2.4, the description 2.5 block sizes to the right.
assert texts == [('spotblk1', 105, 100), ('spotblk3', 105, 97.6)], texts
print('ok')
