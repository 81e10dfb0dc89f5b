# What another reader finds of a drawing's links (argument: its path), read by ezdxf's plain
# readfile (a file it cannot read that way fails the script): one line each.
#   objets N racine-premier oui|non      the objects, and whether the root dictionary is the first
#   handseed oui|non                     $HANDSEED above every handle in use
#   handles uniques oui|non              no handle given twice, none 0
#   presentation NOM entites N lien oui|non   each layout of ACAD_LAYOUT, its entities, and whether
#                                        its block record names it back (340)
#   bloc NOM entites N                   each block that is no layout
#   dictionnaire HANDLE proprietaire OWNER   each extension dictionary of an entity
#   cotes NOM style STYLE                the text style each dimension style names (340), or -
import sys

import ezdxf
from ezdxf.lldxf import tagger

doc = ezdxf.readfile(sys.argv[1])
objects = list(doc.objects)
first = objects[0].dxf.handle if objects else None
print("objets", len(objects), "racine-premier", "oui" if first == doc.rootdict.dxf.handle else "non")
# The handles of the file's own tags (ezdxf gives the objects it adds handles from the seed on);
# a dimension style's 5 is the name of its arrow block, the header's ($HANDSEED) is the seed.
handles, kind = [], None
with open(sys.argv[1], encoding="utf8", errors="replace") as f:
    for tag in tagger.ascii_tags_loader(f):
        if tag.code == 0:
            kind = tag.value
        elif tag.code == 105 or (tag.code == 5 and kind not in ("DIMSTYLE", "SECTION")):
            handles.append(int(tag.value, 16))
seed = int(doc.header.get("$HANDSEED", "0"), 16)
print("handseed", "oui" if seed > max(handles) else "non")
print("handles uniques", "oui" if len(set(handles)) == len(handles) and 0 not in handles else "non")
for name, layout in doc.rootdict["ACAD_LAYOUT"].items():
    record = doc.entitydb.get(layout.dxf.block_record_handle)
    back = record is not None and record.dxf.get("layout") == layout.dxf.handle
    print("presentation", name, "entites", len(doc.layouts.get(name)), "lien", "oui" if back else "non")
for block in doc.blocks:
    if not block.block_record.is_any_layout:
        print("bloc", block.name, "entites", len(block))
for e in doc.entitydb.values():
    if e.dxftype() != "DICTIONARY" or doc.entitydb.get(e.dxf.owner) is None:
        continue
    owner = doc.entitydb.get(e.dxf.owner)
    if owner.has_extension_dict and owner.get_extension_dict().dictionary is e:
        print("dictionnaire", e.dxf.handle, "proprietaire", owner.dxftype())
for dimstyle in doc.dimstyles:
    style = dimstyle.dxf.get("dimtxsty", "")  # ezdxf gives the name of the style its 340 names
    print("cotes", dimstyle.dxf.name, "style", style if style and doc.styles.has_entry(style) else "-")
