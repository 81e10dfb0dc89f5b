// The link between a work profile and a drawn profile sheet in zurerev: a profile P1 on a sloping
// line across a plane terrain, a profile block given its keys and value pairs by the profile
// drawing plug-in's functions, then the terrain plug-in's link functions: the ground line placed
// on the sheet, the alignment written in the road band, a project curve read back into the
// project line, a layer's crossing marked, a network block carried to the plan through
// "pltotrace.i". The saved drawing is read back with ezdxf. A second drawing whose records are
// damaged (a looping comparison-plane chain, a truncated static element record) runs the same
// functions to the end.
#include <gtest/gtest.h>

#include <string>

#include "terrain_run.h"

namespace {

// Blocks of the sheet, the entities the profile's keys name, a crossing layer, the network
// block on the profile; the plan block drawing and the transfer settings in the support folder.
const char* const kFabrique = R"(import ezdxf, os, sys
damaged = len(sys.argv) > 1
doc = ezdxf.new('R2010')
doc.layers.add('RESEAU.EU$1')
for nom in ('PLONG', 'VOIRIE'):
    doc.blocks.new(nom).add_line((0, 0), (1, 0))
regard = doc.blocks.new('REGARD')
regard.add_circle((0, 0), 1)
regard.add_attdef('Z', (1, 1))
msp = doc.modelspace()
msp.add_line((0, 0), (60, 80), dxfattribs={'layer': 'AXE'})
# Across the alignment at distance 40, the point (24, 32).
msp.add_line((16, 38), (32, 26), dxfattribs={'layer': 'RESEAU.EU$1'})
msp.add_blockref('PLONG', (1000, 500))
msp.add_blockref('VOIRIE', (1000, 400))
for calque in ('TNOBJ', 'PC1', 'PC2', 'HPROJ', 'HASS'):
    msp.add_point((0, -200), dxfattribs={'layer': calque})
# A project curve at altitude 103 from 20 to 60.
msp.add_line((1020, 580), (1060, 580), dxfattribs={'layer': 'PROJ'})
msp.add_blockref('REGARD', (1060, 530)).add_auto_attribs({'Z': '102.50'})
if damaged:
    tn = msp.query('POINT[layer=="TNOBJ"]').first
    xrec = tn.new_extension_dict().add_xrecord('ELEMS_STATIQUES_PLONG')
    xrec.reset([(102, '{'), (10, (5, 100, 0)), (102, '{'), (330, tn.dxf.handle)])
doc.saveas('vierge.dxf')
os.makedirs('support', exist_ok=True)
tampon = ezdxf.new('R2010')
tampon.modelspace().add_circle((0, 0), 0.5)
tampon.saveas('support/tampon.dxf')
with open('support/pltotrace.i', 'w') as f:
    f.write('* regards\nRegard , Tampon\n"Z" "Z=" "m" 1.5 -2 0\nfin\n')
)";

// The plane z = 100 + 0.006 x + 0.008 y: along the alignment z = 100 + 0.01 t.
std::string terrain() {
  std::string points;
  for (int i = 0; i <= 20; ++i)
    for (int j = 0; j <= 20; ++j) {
      const double x = -50.0 + 10.0 * i, y = -50.0 + 10.0 * j + 0.25 * i;
      points += std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(100.0 + 0.006 * x + 0.008 * y) + "\n";
    }
  return points;
}

// P1 made and its identifier read from a station marker (the markers then erased), the sheet's
// keys and pairs set: DCUMDEB 0, ECHV 10, one stretch of 100 at level 95, ground 100 to 101.
std::string preparation(bool boucle) {
  std::string s =
      "TriangulFXYZ\nplan.xyz\n"
      "CREERPROFIL\n1\nP1\n30,40\nQ\n*cancel*\n"
      "FindPtrav\n10\n\nPlanVRep\n"
      "(setq m (ssget \"X\" '((-3 (\"ZUREREV4\")))))\n"
      "(setq id (cdr (assoc 1071 (cdadr (assoc -3 (entget (ssname m 0) '(\"ZUREREV4\")))))))\n"
      "(setq i 0)\n"
      "(repeat (sslength m) (entdel (ssname m i)) (setq i (1+ i)))\n"
      "(defun un (filtre) (ssname (ssget \"X\" filtre) 0))\n"
      "(setq p (un '((0 . \"INSERT\") (2 . \"PLONG\"))))\n"
      "(setq voirie (un '((0 . \"INSERT\") (2 . \"VOIRIE\"))))\n"
      "(setq regard (un '((0 . \"INSERT\") (2 . \"REGARD\"))))\n"
      "(setq tn (un '((8 . \"TNOBJ\"))))\n"
      "(setq pc1 (un '((8 . \"PC1\"))))\n"
      "(setq pc2 (un '((8 . \"PC2\"))))\n"
      "(setq hproj (un '((8 . \"HPROJ\"))))\n"
      "(setq hass (un '((8 . \"HASS\"))))\n"
      "(setq proj (un '((8 . \"PROJ\"))))\n"
      "(plsxd pc1 \"DISTANCE\" 100.0)\n"
      "(plsxd pc1 \"PC\" 95.0)\n"
      "(plsxd p \"ID\" id)\n"
      "(plsxd p \"DCUMDEB\" 0.0)\n"
      "(plsxd p \"ECHV\" 10.0)\n"
      "(plsxd p \"TTXT\" 2.5)\n"
      "(plsxd p \"PRPC\" pc1)\n"
      "(plsxd p \"HVOIRIE\" voirie)\n"
      "(plsxd p \"HTN\" tn)\n"
      "(plsxd p \"HPROJ\" hproj)\n"
      "(plsxd p \"HASS\" hass)\n"
      "(setq h (cdr (assoc 5 (entget p))))\n"
      "(pl_add_xdata 0 100 h)\n"
      "(pl_add_xdata 100 101 h)\n";
  if (boucle) s += "(plsxd pc1 \"NEXT-PC\" pc2)\n(plsxd pc2 \"DISTANCE\" 10.0)\n(plsxd pc2 \"NEXT-PC\" pc1)\n";
  return s;
}

// The link functions: ground line, band, project curve read back, the crossing layer (third in
// the layer table) ticked, then picked entities (the project curve first, which does not cross),
// the network block carried to the plan.
const char* const kLien =
    "(PLplacerTnSurProfil p)\n"
    "(AXEVERSPL p)\n"
    "(plsxd proj \"ELEMDUPROJET\" 1)\n"
    "(pl_elem_prj p \"PROJET\" proj)\n"
    "(PL_TRANSFERTDATA p)\n"
    "INTERSPLAXE\ndlg show\ndlg check 1300 2 1\ndlg ok\n"
    "INTERSPLOBJS\n1060,580\n\n16,38\n\nRegard 12\n*cancel*\n"
    "(pl_elem_ponct p \"ASSAINISSEMENT\" '(1060 0) regard)\n"
    "(PLVERSAXE p)\n"
    "SAVEAS lien.dxf\n";

const char* const kVerification = R"(import ezdxf, math
doc = ezdxf.readfile('lien.dxf')
msp = doc.modelspace()
[tn] = [[(round(x, 6), round(y, 6)) for x, y in e.get_points('xy')] for e in msp.query('LWPOLYLINE')]
print('tn', tn)
di = [(round(t.dxf.align_point[0], 6), round(t.dxf.align_point[1], 6)) for t in msp.query('TEXT') if t.dxf.text == 'Di=100.00']
print('di', di)
for texte in ('RESEAU EU 1', 'Regard 12'):
    [repere] = [t for t in msp.query('TEXT') if t.dxf.text == texte]
    print('repere', texte, round(repere.dxf.insert[0], 6), round(repere.dxf.insert[1], 6), round(repere.dxf.rotation, 6))
traits = [(round(l.dxf.start[0], 6), round(l.dxf.start[1], 6), round(l.dxf.end[1], 6)) for l in msp.query('LINE') if abs(l.dxf.start[0] - 1040) < 1e-6]
print('trait', traits)
tnobj = msp.query('POINT[layer=="TNOBJ"]').first
tags = list(tnobj.get_extension_dict()['ELEMS_STATIQUES_PLONG'].tags)
print('statiques', [tuple(round(c, 6) for c in t.value)[:2] for t in tags if t.code == 10])
[tampon] = msp.query('INSERT[name=="tampon"]')
print('tampon', round(tampon.dxf.insert[0], 6), round(tampon.dxf.insert[1], 6), round(tampon.dxf.rotation, 4))
# The profile's project line in the module's record: after the name, the assignment, the ground
# lines, then the project line (identifier twice, name, count, pieces of x1 x2 z1 z2 ...).
tags = list(doc.layers.get('0').get_extension_dict()['ZUREREV4_TEMP_VREL_DATA'].tags)
i = next(k for k in range(len(tags) - 1) if tags[k].code == 92 and tags[k].value == 26 and tags[k + 1].code == 310)
k = i + 3
k += 1 + 2 * tags[k].value
lignes = tags[k].value
k += 1
for _ in range(lignes + 1):
    k += 3
    n = tags[k].value
    k += 1
    pieces = []
    for _ in range(n):
        pieces.append(tuple(round(t.value, 6) for t in tags[k + 2:k + 6]))
        k += 9
print('projet', pieces)
print('attributs', [(a.dxf.tag, a.dxf.text, round(a.dxf.insert[0], 6), round(a.dxf.insert[1], 6)) for a in tampon.attribs])
)";

class LienProfil : public TerrainRun {};

TEST_F(LienProfil, WorkProfileAndDrawnSheetExchangeTheirData) {
  write("fabrique.py", kFabrique);
  ASSERT_EQ(py("fabrique.py").status, 0);
  write("plan.xyz", terrain());
  write("travail.scr", preparation(false) + kLien);
  const Outcome lien = zurerev("vierge.dxf --script travail.scr", "MORVAINE=" + dir_.string() + "/support");
  ASSERT_EQ(lien.status, 0) << lien.out;
  EXPECT_NE(lien.out.find("\nPas d'intersections"), std::string::npos) << lien.out;
  write("verifie.py", kVerification);
  const Outcome verif = py("verifie.py");
  ASSERT_EQ(verif.status, 0) << verif.out;
  for (const char* ligne : {"tn [(1000.0, 550.0), (1100.0, 560.0)]", "di [(1050.0, 369.25)]",
                            "repere RESEAU EU 1 1041.25 560.25 90.0", "repere Regard 12 1041.25 560.25 90.0",
                            "trait [(1040.0, 554.0, 559.0), (1040.0, 554.0, 559.0)]",
                            "statiques [(40.0, 100.4), (40.0, 100.4)]",
                            "tampon 36.0 48.0 53.1301", "projet [(20.0, 60.0, 103.0, 103.0)]", "attributs [('z', 'z=102.50m', 38.5, 48.0)]"})
    EXPECT_NE(verif.out.find(ligne), std::string::npos) << ligne << "\n" << verif.out;
  const Outcome audit = py("-m ezdxf audit lien.dxf");
  EXPECT_EQ(audit.status, 0) << audit.out;
}

// A looping chain and a truncated static element record: the functions run to the end, the
// damaged record is kept aside and the person told.
TEST_F(LienProfil, DamagedRecordsNeitherHangNorLoseData) {
  write("fabrique.py", kFabrique);
  ASSERT_EQ(py("fabrique.py abime").status, 0);
  write("plan.xyz", terrain());
  // Without a road part, and on a block that is no profile: told only when asked.
  write("travail.scr", preparation(true) +
                           "(plsxd p \"HVOIRIE\" nil)\n(AXEVERSPL p 1)\n(AXEVERSPL regard 1)\n"
                           "(PL_TRANSFERTDATA regard 1)\n(PL_TRANSFERTDATA regard)\n" +
                           kLien);
  const Outcome lien = zurerev("vierge.dxf --script travail.scr", "MORVAINE=" + dir_.string() + "/support");
  ASSERT_EQ(lien.status, 0) << lien.out;
  EXPECT_NE(lien.out.find("Elements statiques du profil illisibles"), std::string::npos) << lien.out;
  const size_t voirie = lien.out.find("\nPas de voirie sur ce profil");
  EXPECT_NE(voirie, std::string::npos) << lien.out;
  EXPECT_EQ(lien.out.find("\nPas de voirie sur ce profil", voirie + 1), std::string::npos) << lien.out;
  EXPECT_NE(lien.out.find("\nProbleme dans les params transmis à inclureInfosTracePlanDansPlong"), std::string::npos);
  const size_t transfert = lien.out.find("\nProbleme dans les params transmis à getProjetFromPlong");
  EXPECT_NE(transfert, std::string::npos) << lien.out;
  EXPECT_EQ(lien.out.find("\nProbleme dans les params transmis à getProjetFromPlong", transfert + 1), std::string::npos);
  write("garde.py", R"(import ezdxf
doc = ezdxf.readfile('lien.dxf')
tn = doc.modelspace().query('POINT[layer=="TNOBJ"]').first
d = tn.get_extension_dict()
print('abime', [t.code for t in d['ELEMS_STATIQUES_PLONG_ABIME'].tags])
print('statiques', [tuple(round(c, 6) for c in t.value)[:2] for t in d['ELEMS_STATIQUES_PLONG'].tags if t.code == 10])
)");
  const Outcome garde = py("garde.py");
  ASSERT_EQ(garde.status, 0) << garde.out;
  EXPECT_NE(garde.out.find("abime [102, 10, 102, 330]"), std::string::npos) << garde.out;
  EXPECT_NE(garde.out.find("statiques [(40.0, 100.4), (40.0, 100.4)]"), std::string::npos) << garde.out;
}

}  // namespace
