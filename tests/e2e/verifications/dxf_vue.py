# What another program sees on opening a drawing (argument: its path): the header's extents, the
# active view, the units, the audit's error count.
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
h = doc.header
v = doc.viewports.get_config('*Active')
print('ext', tuple(round(c, 3) for c in h['$EXTMIN'][:2]), tuple(round(c, 3) for c in h['$EXTMAX'][:2]))
print('vues', len(v), tuple(round(c, 3) for c in list(v[0].dxf.center)[:2]), round(v[0].dxf.height, 3))
print('unites', h.get('$INSUNITS'))
print('audit', len(doc.audit().errors))
