# The coordinate table of place.dxf: its header and three lines of Num, X, Y, Z, the frame, one group.
import ezdxf
doc = ezdxf.readfile('place.dxf')
msp = doc.modelspace()
texts = [e.dxf.text for e in msp.query('TEXT')]
assert texts[:4] == ['Num', 'X', 'Y', 'Z'], texts
assert texts[4:8] == ['P1', '10.0000', '20.0000', '35.50'], texts
assert texts[8:11] == ['P2', '30.0000', '40.0000'], texts
assert len(texts) == 4 + 4 + 3 + 4, texts
frames = msp.query('LWPOLYLINE')
assert len(frames) == 1 and frames[0].closed
x0, y0 = frames[0].get_points('xy')[0]
assert (x0, y0) == (100, 0), (x0, y0)
groups = [g for _, g in doc.groups]
assert len(groups) == 1 and len(groups[0]) == len(texts) + 3 + 1 + 1, len(groups[0])  # separators, header line, frame
print('ok')
