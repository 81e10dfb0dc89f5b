// Matrices of a profile sheet in zurerev: a script loads a matrix file, draws the matrices under a
// profile and writes into a line, saves; a second run on the saved drawing finds the matrices
// again from the profile's record and writes into them; ezdxf reads the anonymous blocks and the
// records' references and audits the drawing.
#include <gtest/gtest.h>

#include <string>

#include "zurerev_run.h"

namespace {

const char* const kMatrices = "MATRICE {\n  MATRICE: VOIRIE\nLIGNE {\n  NOMLIGNE TN\n  LIBELLE Terrain naturel\n  HAUTEUR 1.5\n}\n"
                              "LIGNE {\n  NOMLIGNE DP\n  LIBELLE Distances partielles\n  HAUTEUR 1\n}\nLIGNE {\n  NOMLIGNE PK\n"
                              "  LIBELLE Abscisses\n  HAUTEUR 2\n}\n}\nMATRICE {\n  MATRICE: AEP\nLIGNE {\n  NOMLIGNE FE\n"
                              "  LIBELLE Fil d'eau\n  HAUTEUR 3\n}\n}\n";

const char* const kPremier = R"((setq p (entmake '((0 . "LINE") (10 100.0 60.0 0.0) (11 300.0 60.0 0.0)))) 
(pl_LoadMat "matrices.mat")
(pl_DessinerMatrices (entlast) '(100 50) 2 10)
(pl_SelectLigne "VOIRIE" "DP")
(pl_CotDParH '(0 20 50))
SAVEAS matrices.dxf
)";

const char* const kSecond = R"((pl_ResetMatrices)
(pl_ChoixProfil (ssname (ssget "X" '((0 . "LINE") (8 . "0") (62 . 256))) 0))
(pl_SelectLigne "AEP" "FE")
(pl_TexteMultipleCentre 0 40 "Regard|R12")
(pl_updLargeurLignes 200)
SAVEAS reouvert.dxf
)";

const char* const kVerification = R"(import ezdxf
for nom in ('matrices.dxf', 'reouvert.dxf'):
    doc = ezdxf.readfile(nom)
    msp = doc.modelspace()
    anonymes = [b.name for b in doc.blocks if b.name.startswith('*U')]
    assert anonymes == ['*U1', '*U2'], anonymes
    refs = msp.query('INSERT')
    assert sorted(r.dxf.name for r in refs) == ['*U1', '*U2']
    [profil] = [l for l in msp.query('LINE') if l.dxf.start[1] == 60]
    xrec = profil.get_extension_dict()['ZUREREV_MATRICES']
    tags = list(xrec.tags)
    assert [t.value for t in tags if t.code == 90] == [1425781, 2], tags
    assert [t.value for t in tags if t.code == 330] == [r.dxf.handle for r in refs], tags
    for r in refs:
        info = [t.value for t in r.get_extension_dict()['INFO_MATRICE'].tags]
        assert info[0] in ('VOIRIE', 'AEP'), info
    frames = [e for e in doc.blocks.get('*U1') if e.dxftype() == 'LWPOLYLINE']
    assert len(frames) == 3
lignes = sorted(round(l.dxf.start[1], 6) for l in ezdxf.readfile('matrices.dxf').modelspace().query('LINE')
                if l.dxf.start[1] != 60 and l.dxf.start[0] == l.dxf.end[0] - 20)
assert lignes == [31, 37, 41, 45, 47, 50], lignes
doc = ezdxf.readfile('reouvert.dxf')
textes = sorted(t.dxf.text for t in doc.modelspace().query('TEXT'))
assert textes == ['20.00', '30.00', 'R12', 'Regard'], textes
longues = [l for l in doc.modelspace().query('LINE') if l.dxf.start[1] != 60 and abs(l.dxf.end[0] - l.dxf.start[0] - 200) < 1e-9]
assert len(longues) == 6, len(longues)
print('ok')
)";

class Matrices : public ZurerevRun {};

TEST_F(Matrices, DrawnSavedAndFoundAgainAfterReopening) {
  write("matrices.mat", kMatrices);
  write("premier.scr", kPremier);
  Outcome r = zurerev("--script premier.scr");
  ASSERT_EQ(r.status, 0) << r.out;
  write("second.scr", kSecond);
  r = zurerev("matrices.dxf --script second.scr");
  ASSERT_EQ(r.status, 0) << r.out;
  write("verifie.py", kVerification);
  const Outcome v = py("verifie.py");
  EXPECT_EQ(v.status, 0) << v.out;
  EXPECT_NE(v.out.find("ok"), std::string::npos) << v.out;
  for (const char* dessin : {"matrices.dxf", "reouvert.dxf"}) {
    const Outcome audit = py(std::string("-m ezdxf audit ") + dessin);
    EXPECT_EQ(audit.status, 0) << audit.out;
    EXPECT_NE(audit.out.find("No errors found"), std::string::npos) << audit.out;
  }
}

}  // namespace
