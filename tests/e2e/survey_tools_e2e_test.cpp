// The survey points' LISP tools and commands in zurerev, driven by scripts: words of a text,
// groups of extended data, labels moved apart and put back by one UNDO, PROJPOLY,
// POINTSPARDECALAGE, the merge of point tables and the legend table. Drawings are checked with
// ezdxf.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "survey_fixture.h"

namespace {

// Two point blocks at one spot: their data and where their visible labels stand, relative to
// the insertion point, in empile.dxf (as made), ecartes.dxf (after superpos) and remis.dxf
// (after superpos and one UNDO).
const char* const kEtiquettes = R"(import ezdxf
def labels(name):
    doc = ezdxf.readfile(name)
    blocks = doc.modelspace().query('INSERT')
    assert len(blocks) == 2, len(blocks)
    out = []
    for b in blocks:
        ins = b.dxf.insert
        out.append([(a.dxf.tag, round(a.dxf.insert.x - ins.x, 9), round(a.dxf.insert.y - ins.y, 9))
                    for a in b.attribs if not a.is_invisible])
    return blocks, out
blocks, empile = labels('empile.dxf')
assert empile[0] == empile[1], empile
assert [tuple(t) for t in blocks[0].get_xdata('ZIZURERO')] == [
    (1070, 1), (1002, '{'), (1000, 'CLE'), (1070, 2), (1000, 'x'), (1002, '}')], blocks[0].get_xdata('ZIZURERO')
_, ecartes = labels('ecartes.dxf')
assert ecartes[0] != ecartes[1] and ecartes[0] != empile[0], ecartes
_, remis = labels('remis.dxf')
assert remis == empile, remis
print('ok')
)";

const char* const kPolylignes = R"(import ezdxf
doc = ezdxf.readfile('polylignes.dxf')
msp = doc.modelspace()
lines = [[(round(x, 9), round(y, 9), b) for x, y, s, e, b in p.get_points()] for p in msp.query('LWPOLYLINE')]
# PROJPOLY: ten vertices become the five points, in their order along the polyline, straight.
assert lines[0] == [(2, 1, 0), (12, -1, 0), (22, 0.5, 0), (33, -0.5, 0), (43, 0.5, 0)], lines[0]
# POINTSPARDECALAGE: the offset three units to the left, on the layer of the polyline.
assert lines[2] == [(0, 103, 0), (10, 103, 0), (20, 103, 0)], lines[2]
assert msp.query('LWPOLYLINE')[2].dxf.layer == 'BORD'
numbers = {}
for b in msp.query('INSERT'):
    tags = {a.dxf.tag: a.dxf.text for a in b.attribs}
    numbers[tags['NUMPT']] = (tags['CODE'], round(b.dxf.insert.x, 9), round(b.dxf.insert.y, 9), tags['Z'])
assert numbers['41'] == ('7', 0, 103, '10.50'), numbers
assert numbers['42'] == ('8', 10, 103, '11.50'), numbers
assert '43' not in numbers, numbers
print('ok')
)";

const char* const kLegende = R"(import ezdxf
doc = ezdxf.readfile('legende.dxf')
msp = doc.modelspace()
texts = sorted(((t.dxf.text, round(t.dxf.insert.x, 9), round(t.dxf.insert.y, 9)) for t in msp.query('TEXT')),
               key=lambda t: -t[2])
# Blocks 2, texts 1, spacing 1: one line every 2.4, the description 2.5 block sizes to the right.
assert texts == [('spotblk1', 105, 100), ('spotblk3', 105, 97.6)], texts
print('ok')
)";

class ScriptsOutilsTopo : public CommandesTopo {};

TEST_F(ScriptsOutilsTopo, WordsDataGroupsAndLabelsMovedApartThenBack) {
  const std::string points =
      "(add_pt \"1\" 1 '(10 10) 5.0 \"a\")\n"
      "(add_pt \"2\" 1 '(10 10) 6.0 \"b\")\n"
      "(sxd (ename_pt \"1\") '(\"cle\" 1))\n"
      "(sxd (ename_pt \"1\") '(\"CLE\" 2 \"x\"))\n";
  const Outcome r = zurerevTopo("", "(analyse \"12, 15  A\")\n" + points +
                                        "SAVEAS empile.dxf\n(superpos (select_all))\nSAVEAS ecartes.dxf\n");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("\n(\"12\" \"15\" \"A\")\n"), std::string::npos) << r.out;
  const Outcome u = zurerevTopo("", points + "(superpos (select_all))\nUNDO\n\nSAVEAS remis.dxf\n");
  ASSERT_EQ(u.status, 0) << u.out;
  write("etiquettes.py", kEtiquettes);
  const Outcome e = py("etiquettes.py");
  EXPECT_EQ(e.status, 0) << e.out;
}

TEST_F(ScriptsOutilsTopo, ProjpolyAndPointsParDecalage) {
  const Outcome r = zurerevTopo(
      "",
      // A polyline of ten vertices, three host points and two point blocks near it.
      "(entmake '((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") (100 . \"AcDbPolyline\") (90 . 10) (70 . 0)"
      " (10 0.0 0.0) (10 5.0 0.3) (10 10.0 -0.3) (10 15.0 0.0) (10 20.0 0.5) (42 . 0.2) (10 25.0 0.0)"
      " (10 30.0 0.2) (10 35.0 0.0) (10 40.0 0.1) (10 45.0 0.0)))\n"
      "(entmake '((0 . \"POINT\") (10 2.0 1.0 50.0)))\n"
      "(entmake '((0 . \"POINT\") (10 12.0 -1.0 50.0)))\n"
      "(entmake '((0 . \"POINT\") (10 22.0 0.5 50.0)))\n"
      "(add_pt \"7\" 5 '(33 -0.5) 5.0 \"\")\n"
      "(add_pt \"8\" 5 '(43 0.5) 5.0 \"\")\n"
      "PROJPOLY\n0,0\n\nT\n"
      // Points 12 and 13 at two vertices of a polyline, the largest number of the table 40.
      "(add_pt \"12\" 7 '(0 100) 10.0 \"\")\n"
      "(add_pt \"13\" 8 '(10 100) 11.0 \"\")\n"
      "(add_pt \"40\" 1 '(60 160) 1.0 \"\")\n"
      "(entmake '((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") (8 . \"BORD\") (100 . \"AcDbPolyline\") (90 . 3) (70 . 0)"
      " (10 0.0 100.0) (10 10.0 100.0) (10 20.0 100.0)))\n"
      "POINTSPARDECALAGE\n15,100\n15,103\n\n0.5\n"
      "SAVEAS polylignes.dxf\n");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("\nDistance :[3.0000]"), std::string::npos) << r.out;
  write("polylignes.py", kPolylignes);
  const Outcome p = py("polylignes.py");
  EXPECT_EQ(p.status, 0) << p.out;
}

TEST_F(ScriptsOutilsTopo, TablesMergedAndALegendPlaced) {
  const Outcome r = zurerevTopo(
      "",
      "(zrtopo_ajouter \"Table 2\" \"A\" 3 5.0 5.0 1.0)\n"
      "(zrtopo_ajouter \"Table 2\" \"B\" 3 6.0 5.0 2.0)\n"
      "(zrtopo_ajouter \"LEVE\" \"12\" 1 0.0 0.0 3.0)\n"
      "GERERLEVES\ndlg select 1252 0 1\ndlg click 1249\ndlg ok\n"
      "(zrtopo_tables)\n"
      // The blocks of two codes, each used in model space.
      "(add_pt \"P1\" 1 '(50 50) 1.0 \"\")\n"
      "(add_pt \"P2\" 100 '(60 50) 1.0 \"\")\n"
      "TABLEGENDES\ndlg click 1236\ndlg set 1230 2\ndlg ok\n100,100\n"
      "SAVEAS legende.dxf\n");
  ASSERT_EQ(r.status, 0) << r.out;
  const std::vector<std::string> t = tables(r.out);
  ASSERT_EQ(t.size(), 1u) << r.out;
  EXPECT_EQ(t[0],
            "(0 (\"LEVE\" (\"12\" 1 0.0 0.0 3.0)) (\"Table 2\" (\"A\" 3 5.0 5.0 1.0) (\"B\" 3 6.0 5.0 2.0))"
            " (\"LEVE+Table 2\" (\"1\" 1 0.0 0.0 3.0) (\"2\" 3 5.0 5.0 1.0) (\"3\" 3 6.0 5.0 2.0)))");
  write("legende.py", kLegende);
  const Outcome l = py("legende.py");
  EXPECT_EQ(l.status, 0) << l.out;
}

}  // namespace
