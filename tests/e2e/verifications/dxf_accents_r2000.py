# An R2000 drawing (code page Windows-1252) whose text holds characters outside that code page
# (argument: where to save it).
import sys, ezdxf
doc = ezdxf.new('R2000')
doc.modelspace().add_text('Côte été € œ ∆')
doc.saveas(sys.argv[1])
