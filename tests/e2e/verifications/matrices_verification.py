import ezdxf
for nom in ('matrices.dxf', 'reouvert.dxf'):
    doc = ezdxf.readfile(nom)
    msp = doc.modelspace()
    anonymes = [b.name for b in doc.blocks if b.name.startswith('*U')]
    assert anonymes == ['*U1', '*U2'], anonymes
    refs = msp.query('INSERT')
    assert sorted(r.dxf.name for r in refs) == ['*U1', '*U2']
    [profil] = [l for l in msp.query('LINE') if l.dxf.start[1] == 60]
    xrec = profil.get_extension_dict()['ZUREREV_MATRICES']
    tags = list(xrec.tags)
    assert [t.value for t in tags if t.code == 90] == [1425781, 2], tags
    assert [t.value for t in tags if t.code == 330] == [r.dxf.handle for r in refs], tags
    for r in refs:
        info = [t.value for t in r.get_extension_dict()['INFO_MATRICE'].tags]
        assert info[0] in ('VOIRIE', 'AEP'), info
    frames = [e for e in doc.blocks.get('*U1') if e.dxftype() == 'LWPOLYLINE']
    assert len(frames) == 3
lignes = sorted(round(l.dxf.start[1], 6) for l in ezdxf.readfile('matrices.dxf').modelspace().query('LINE')
                if l.dxf.start[1] != 60 and l.dxf.start[0] == l.dxf.end[0] - 20)
assert lignes == [31, 37, 41, 45, 47, 50], lignes
doc = ezdxf.readfile('reouvert.dxf')
textes = sorted(t.dxf.text for t in doc.modelspace().query('TEXT'))
assert textes == ['20.00', '30.00', 'R12', 'Regard'], textes
longues = [l for l in doc.modelspace().query('LINE') if l.dxf.start[1] != 60 and abs(l.dxf.end[0] - l.dxf.start[0] - 200) < 1e-9]
assert len(longues) == 6, len(longues)
print('ok')
