# The same drawing in R12 and R2010, each saved in text and in binary form (argument: the folder;
# files R12.dxf, R12.bin.dxf, R2010.dxf, R2010.bin.dxf).
import os, sys, ezdxf
for version in ('R12', 'R2010'):
    doc = ezdxf.new(version)
    msp = doc.modelspace()
    msp.add_line((1, 2.5, 0), (3, 4, 5), dxfattribs={'color': 3})
    msp.add_text('Côte 12', dxfattribs={'height': 1.5}).set_placement((7, 8))
    msp.add_lwpolyline([(0, 0), (1, 0), (1, 1)]) if version != 'R12' else None
    doc.saveas(os.path.join(sys.argv[1], version + '.dxf'))
    doc.saveas(os.path.join(sys.argv[1], version + '.bin.dxf'), fmt='bin')
