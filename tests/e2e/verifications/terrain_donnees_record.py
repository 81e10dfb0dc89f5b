import ezdxf, sys
doc = ezdxf.readfile(sys.argv[1])
xdict = doc.layers.get('0').get_extension_dict()
print(sys.argv[2] in xdict and list(doc.entitydb[xdict[sys.argv[2]].dxf.handle].tags))
