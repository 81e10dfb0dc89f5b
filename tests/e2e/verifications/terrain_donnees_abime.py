# abime.dxf: a terrain record whose model count announces a model that is not there; and the
# tags of a record of a drawing (argument 2).
import ezdxf
doc = ezdxf.new('R2010')
doc.layers.get('0').new_extension_dict().add_xrecord('ZUREREV4_TEMP_VREL_DATA').reset(
    [(90, 0), (90, 1), (91, 1234), (300, 'Perdu'), (40, 1.5)])
doc.saveas('abime.dxf')
