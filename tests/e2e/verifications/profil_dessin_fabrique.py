import ezdxf
doc = ezdxf.new('R2010')
for nom in ('PLONG', 'BANDE'):
    doc.blocks.new(nom).add_line((0, 0), (1, 0))
msp = doc.modelspace()
msp.add_blockref('PLONG', (1000, 500))
msp.add_blockref('BANDE', (1000, 400), dxfattribs={'layer': 'BANDE'})
msp.add_line((900, 500), (900, 510), dxfattribs={'layer': 'PC1'})
msp.add_line((910, 500), (910, 510), dxfattribs={'layer': 'PC2'})
msp.add_line((1000, 450), (1200, 450), dxfattribs={'layer': 'TN'})
msp.add_line((1000, 560), (1020, 560), dxfattribs={'layer': 'PROJ'})
msp.add_line((1080, 550), (1120, 550), dxfattribs={'layer': 'REP'})
doc.saveas('vierge.dxf')
