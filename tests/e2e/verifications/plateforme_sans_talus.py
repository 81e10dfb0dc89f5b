# The second run's drawing: nothing left by the segment loop or the preview, and with every
# segment made non-calculable no daylight line.
import ezdxf
doc = ezdxf.readfile('sans_talus.dxf')
msp = doc.modelspace()
kinds = sorted(e.dxftype() + ':' + e.dxf.layer for e in msp)
assert kinds == ['LWPOLYLINE:0'], kinds
print('ok')
