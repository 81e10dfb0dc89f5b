from profils import profils
lignes = profils('m.dxf')['P1']
print([(nom, [tuple(round(v, 9) for v in p) for p in pieces]) for nom, pieces in lignes])
