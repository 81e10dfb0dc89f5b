import ezdxf
def tags(chemin, cle):
    doc = ezdxf.readfile(chemin)
    x = doc.layers.get('0').get_extension_dict()[cle]
    return [(t.code, t.value) for t in x.tags]
print('garde', tags('abime.dxf', 'ZUREREV4_TEMP_VREL_DATA') == tags('resauve.dxf', 'ZUREREV4_TEMP_VREL_DATA_ILLISIBLE'))
