# Blocks of the sheet, the entities the profile's keys name, a crossing layer, the network
# block on the profile; the plan block drawing and the transfer settings in the support folder.
import ezdxf, os, sys
damaged = len(sys.argv) > 1
doc = ezdxf.new('R2010')
doc.layers.add('RESEAU.EU$1')
for nom in ('PLONG', 'VOIRIE'):
    doc.blocks.new(nom).add_line((0, 0), (1, 0))
regard = doc.blocks.new('REGARD')
regard.add_circle((0, 0), 1)
regard.add_attdef('Z', (1, 1))
msp = doc.modelspace()
msp.add_line((0, 0), (60, 80), dxfattribs={'layer': 'AXE'})
# Across the alignment at distance 40, the point (24, 32).
msp.add_line((16, 38), (32, 26), dxfattribs={'layer': 'RESEAU.EU$1'})
msp.add_blockref('PLONG', (1000, 500))
msp.add_blockref('VOIRIE', (1000, 400))
for calque in ('TNOBJ', 'PC1', 'PC2', 'HPROJ', 'HASS'):
    msp.add_point((0, -200), dxfattribs={'layer': calque})
# A project curve at altitude 103 from 20 to 60.
msp.add_line((1020, 580), (1060, 580), dxfattribs={'layer': 'PROJ'})
msp.add_blockref('REGARD', (1060, 530)).add_auto_attribs({'Z': '102.50'})
if damaged:
    tn = msp.query('POINT[layer=="TNOBJ"]').first
    xrec = tn.new_extension_dict().add_xrecord('ELEMS_STATIQUES_PLONG')
    xrec.reset([(102, '{'), (10, (5, 100, 0)), (102, '{'), (330, tn.dxf.handle)])
doc.saveas('vierge.dxf')
os.makedirs('support', exist_ok=True)
tampon = ezdxf.new('R2010')
tampon.modelspace().add_circle((0, 0), 0.5)
tampon.saveas('support/tampon.dxf')
with open('support/pltotrace.i', 'w') as f:
    f.write('* regards\nRegard , Tampon\n"Z" "Z=" "m" 1.5 -2 0\nfin\n')
