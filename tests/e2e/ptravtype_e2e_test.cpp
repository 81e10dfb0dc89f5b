// Cross-section types in zurerev, driven by a script: polylines drawn, a model and types defined
// through C:PtravType and its dialogs (a polyline drawn right to left gives the same shape, a
// closed one is refused), the table read back from the saved drawing with ezdxf, kept byte for
// byte through SAVE and reopening and through SavePrj and LoadPrj, and a type a profile assigns
// refused for deletion.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "terrain_run.h"

namespace {

// The type table of a drawing's module record, read with ezdxf: the models (name, identifier,
// layers, default records, types with their records and shapes) and the table's tags.
const char* const kTable = R"(import ezdxf

def table(chemin):
    doc = ezdxf.readfile(chemin)
    tags = list(doc.layers.get('0').get_extension_dict()['ZUREREV4_TEMP_VREL_DATA'].tags)
    i = next(k for k in range(1, len(tags) - 1)
             if tags[k].code == 91 and tags[k].value == 101 and tags[k + 1].value == 'Profils Routes')
    debut = k = i - 1
    def lire(code):
        nonlocal k
        t = tags[k]
        assert t.code == code, (k, t.code, code)
        k += 1
        return t.value
    def bloc():
        n = lire(92)
        octets = b''
        while len(octets) < n:
            octets += bytes(lire(310))
        return octets
    modeles = []
    for _ in range(lire(90)):
        ident, nom, n = lire(91), lire(300), lire(90)
        types = []
        for _ in range(lire(90)):
            tid, parent, tnom = lire(91), lire(91), lire(300)
            records = [bloc() for _ in range(lire(90))]
            formes = []
            for _ in range(lire(90)):
                segments = []
                for _ in range(lire(90)):
                    lire(70)
                    x1, x2, y1, y2 = lire(40), lire(40), lire(40), lire(40)
                    lire(90)
                    segments.append((x1, y1, x2, y2))
                formes.append(segments)
            types.append({'nom': tnom, 'id': tid, 'parent': parent, 'records': records, 'formes': formes})
        defauts = [bloc() for _ in range(n)]
        couches = [lire(300) for _ in range(n)]
        modeles.append({'nom': nom, 'id': ident, 'couches': couches, 'defauts': defauts, 'types': types})
    return modeles, [(t.code, t.value) for t in tags[debut:k]]
)";

class PtravTypes : public TerrainRun {};

TEST_F(PtravTypes, TypesDefinedFromPolylinesAreKeptAndProtected) {
  // A plane terrain and a profile on a line across it, to which a type is assigned later.
  std::string points;
  for (int i = 0; i <= 20; ++i)
    for (double y : {-50.0, -30.0, -10.0, 10.0, 30.0, 50.0})
      points += std::to_string(-50.0 + 10.0 * i) + " " + std::to_string(y) + " 100\n";
  write("plan.xyz", points);
  const std::string polyligne = "(entmake '((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") (100 . \"AcDbPolyline\") ";
  const Outcome creation = script(
      "TriangulFXYZ\nplan.xyz\n"
      "(entmake '((0 . \"LINE\") (10 0.0 -40.0 0.0) (11 100.0 -40.0 0.0)))\n"
      "CREERPROFIL\n1\nP1\n50,-40\nQ\n*cancel*\n" +
      // Layer A and layer B of T1 (B drawn right to left), a closed one, and T3's two drawn
      // left to right 20 higher.
      polyligne + "(90 . 3) (70 . 0) (10 -10.0 0.0) (10 -2.0 1.0) (10 0.0 1.0)))\n" +
      polyligne + "(90 . 2) (70 . 0) (10 10.0 -1.0) (10 3.0 0.0)))\n" +
      polyligne + "(90 . 3) (70 . 1) (10 0.0 5.0) (10 4.0 5.0) (10 4.0 8.0)))\n" +
      polyligne + "(90 . 3) (70 . 0) (10 -10.0 20.0) (10 -2.0 21.0) (10 0.0 21.0)))\n" +
      polyligne + "(90 . 2) (70 . 0) (10 3.0 20.0) (10 10.0 19.0)))\n" +
      "PtravType\n"
      "dlg click 1183\ndlg set 1278 \" Talus \"\ndlg set 1279 A\ndlg click 1184\ndlg set 1279 B\ndlg click 1184\n"
      "dlg ok\n"
      "dlg select 1250 Talus\n"
      "dlg click 1286\nT1\n0,0\n-2,1\n6.5,-0.5\n"
      "dlg click 1286\nT2\n0,0\n2,5\n"
      "dlg click 1286\nT3\n0,20\n-2,21\n6.5,19.5\n"
      "dlg show\ndlg ok\n"
      "SAVEAS types.dxf\nSavePrj\ntypes.dat\n");
  ASSERT_EQ(creation.status, 0) << creation.out;
  EXPECT_NE(creation.out.find("\nLa polyline ne doit pas etre fermee, et doit contenir au moins un sommet"),
            std::string::npos)
      << creation.out;

  write("table.py", kTable);
  write("verifie.py", R"(import struct
from table import table
modeles, _ = table('types.dxf')
print('modeles', [(m['nom'], m['couches']) for m in modeles])
talus = modeles[1]
print('types', [(t['nom'], len(t['formes'])) for t in talus['types']])
t1, t3 = talus['types']
print('parent', t1['parent'] == talus['id'] and t3['parent'] == talus['id'])
print('formes', t1['formes'])
print('memes formes', t1['formes'] == t3['formes'])
print('records', [len(r) for r in t1['records']], t1['records'] == talus['defauts'],
      struct.unpack('<ii', t1['records'][0][:8]))
)");
  const Outcome v = py("verifie.py");
  ASSERT_EQ(v.status, 0) << v.out;
  EXPECT_NE(v.out.find("modeles [('Profils Routes', ['Assise', 'Projet', 'Projet Fini', 'Decapage']), "
                       "('Talus', ['A', 'B'])]"),
            std::string::npos)
      << v.out;
  EXPECT_NE(v.out.find("types [('T1', 2), ('T3', 2)]"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("parent True"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("formes [[(-10.0, 0.0, -2.0, 1.0), (-2.0, 1.0, 0.0, 1.0)], [(3.0, 0.0, 10.0, -1.0)]]"),
            std::string::npos)
      << v.out;
  EXPECT_NE(v.out.find("memes formes True"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("records [408, 408] True (2, 1)"), std::string::npos) << v.out;

  // Reopened and saved, carried by the project file into a new drawing and saved again.
  const Outcome suite = script(
      "SAVEAS reouvert.dxf\nNEW\nLoadPrj\ntypes.dat\nSavePrj\ntypes2.dat\nSAVEAS projet.dxf\n", "types.dxf");
  ASSERT_EQ(suite.status, 0) << suite.out;
  write("compare.py", R"(from table import table
_, a = table('types.dxf')
_, b = table('reouvert.dxf')
_, c = table('projet.dxf')
print('dessin', a == b, 'projet', a == c, len(a))
print('fichier', open('types.dat', 'rb').read() == open('types2.dat', 'rb').read())
)");
  const Outcome c = py("compare.py");
  ASSERT_EQ(c.status, 0) << c.out;
  EXPECT_NE(c.out.find("dessin True projet True"), std::string::npos) << c.out;
  EXPECT_NE(c.out.find("fichier True"), std::string::npos) << c.out;

  // The profile assigns T1 from chainage 0 (its record written with ezdxf): T1 cannot be deleted.
  write("affecte.py", R"(import ezdxf
from ezdxf.lldxf.types import DXFTag
from table import table
modeles, _ = table('types.dxf')
talus = modeles[1]
t1 = talus['types'][0]
doc = ezdxf.readfile('types.dxf')
xrec = doc.layers.get('0').get_extension_dict()['ZUREREV4_TEMP_VREL_DATA']
tags = xrec.tags
i = next(k for k in range(len(tags) - 1)
         if tags[k].code == 92 and tags[k].value == 26 and bytes(tags[k + 1].value).split(b'\0')[0] == b'P1')
# After the name block: the assignment's model (91) and its entry count (90).
assert tags[i + 2].code == 91 and tags[i + 3].code == 90 and tags[i + 3].value == 0
tags[i + 2] = DXFTag(91, talus['id'])
tags[i + 3] = DXFTag(90, 1)
tags.insert(i + 4, DXFTag(40, 0.0))
tags.insert(i + 4, DXFTag(91, t1['id']))
doc.saveas('affecte.dxf')
)");
  const Outcome a = py("affecte.py");
  ASSERT_EQ(a.status, 0) << a.out;
  const Outcome refus = script(
      "PtravType\ndlg select 1250 Talus/T1\ndlg click 1190\ndlg show\ndlg ok\ndlg select 1250 Talus/T3\ndlg click 1190\n"
      "dlg ok\nSAVEAS apres.dxf\n",
      "affecte.dxf");
  ASSERT_EQ(refus.status, 0) << refus.out;
  EXPECT_NE(refus.out.find("Erreur, Ce profil en travers type est utilisé !"), std::string::npos) << refus.out;
  write("restants.py", R"(from table import table
modeles, _ = table('apres.dxf')
print('restants', [t['nom'] for t in modeles[1]['types']])
)");
  const Outcome r = py("restants.py");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("restants ['T1']"), std::string::npos) << r.out;
}

// A layer's ditches, slopes and berms edited in the dialogs opened from the type dialog: the
// values refused stay out, a cancelled dialog changes nothing, and what was confirmed is in the
// 408-byte record of the saved drawing; a value no dialog lets through, written into the drawing,
// is mended on opening.
TEST_F(PtravTypes, LayerRecordsEditedInTheirDialogsAreSaved) {
  const Outcome edition = script(
      "(entmake '((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") (100 . \"AcDbPolyline\") (90 . 2) (70 . 0) "
      "(10 -5.0 0.0) (10 5.0 0.0)))\n"
      "PtravType\n"
      "dlg click 1183\ndlg set 1278 Voirie\ndlg set 1279 Chaussee\ndlg click 1184\ndlg ok\n"
      "dlg select 1250 Voirie\ndlg click 1286\nT\n0,0\n1,0\n"
      "dlg select 1250 Voirie/T/Chaussee\n"
      // Ditches off then on again; the foot ditch on the right only, a negative depth refused.
      "dlg check 1171 0\ndlg check 1171 1\n"
      "dlg click 1004\ndlg select 1296 \"Droite Seulement\"\ndlg set 1259 -0.5\ndlg ok\ndlg show\ndlg ok\n"
      "dlg set 1259 0.7\ndlg ok\n"
      // Ends extended, then by slopes again, which opens the slopes: a dx of 0 refused.
      "dlg select 1251 1\ndlg select 1251 2\n"
      "dlg click 1202\ndlg set 1173 0\ndlg ok\ndlg show\ndlg ok\ndlg set 1173 1.5\ndlg ok\n"
      // Cut berms 4 high after their picture; fill berms changed then cancelled after theirs.
      "dlg click 1206\ndlg set 1262 4\ndlg click 1189\ndlg show\ndlg cancel\ndlg ok\n"
      "dlg click 1212\ndlg set 1267 3\ndlg click 1272\ndlg cancel\ndlg cancel\n"
      "dlg check 1209 0\n"
      "dlg ok\nSAVEAS records.dxf\n");
  ASSERT_EQ(edition.status, 0) << edition.out;
  EXPECT_NE(edition.out.find("Entrez un nombre compris entre 0 et 1e+36."), std::string::npos) << edition.out;
  EXPECT_NE(edition.out.find("Entrez un nombre compris entre 1e-06 et 1e+36."), std::string::npos) << edition.out;
  EXPECT_NE(edition.out.find("Détail params banquette en déblais"), std::string::npos) << edition.out;

  write("table.py", kTable);
  write("records.py", R"(import struct
from table import table
modeles, _ = table('records.dxf')
voirie = modeles[1]
r = voirie['types'][0]['records'][0]
d = voirie['defauts'][0]
def reel(o): return struct.unpack_from('<d', r, o)[0]
def entier(o): return struct.unpack_from('<i', r, o)[0]
print('modes', entier(0), entier(4), entier(304), entier(308))
print('pied', entier(84 + 72), reel(84 + 16), 'extremites', entier(8 + 72))
print('talus', reel(252), reel(260), reel(236))
print('banquettes', reel(344), reel(368))
print('autres octets', r[300:304] == d[300:304], r[8:84] == d[8:84], r[160:236] == d[160:236])
)");
  const Outcome r = py("records.py");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("modes 2 1 1 0"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("pied 2 0.7 extremites 3"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("talus 1.5 1.0 2.0"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("banquettes 4.0 6.0"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("autres octets True True True"), std::string::npos) << r.out;

  // A berm height of 0 written into the drawing's record is replaced by its default on opening,
  // with a message, and the drawing saved again holds the default.
  write("abime.py", R"(import struct
import ezdxf
from ezdxf.lldxf.types import DXFBinaryTag, DXFTag
from table import table
modeles, _ = table('records.dxf')
record = modeles[1]['types'][0]['records'][0]
doc = ezdxf.readfile('records.dxf')
tags = doc.layers.get('0').get_extension_dict()['ZUREREV4_TEMP_VREL_DATA'].tags
def blob(i):
    octets, j = b'', i + 1
    while len(octets) < tags[i].value:
        octets += bytes(tags[j].value)
        j += 1
    return octets, j
i = next(k for k in range(len(tags)) if tags[k].code == 92 and tags[k].value == 408 and blob(k)[0] == record)
abime = record[:344] + struct.pack('<d', 0.0) + record[352:]
tags[i + 1:blob(i)[1]] = [DXFBinaryTag(310, abime[p:p + 127]) for p in range(0, 408, 127)]
doc.saveas('abime.dxf')
)");
  const Outcome ab = py("abime.py");
  ASSERT_EQ(ab.status, 0) << ab.out;
  const Outcome reouvert = script("SAVEAS repare.dxf\n", "abime.dxf");
  ASSERT_EQ(reouvert.status, 0) << reouvert.out;
  EXPECT_NE(reouvert.out.find("Banquettes en déblais Hauteur : valeur 0 invalide, remplacée par 6."),
            std::string::npos)
      << reouvert.out;
  write("repare.py", R"(import struct
from table import table
modeles, _ = table('repare.dxf')
print('hauteur', struct.unpack_from('<d', modeles[1]['types'][0]['records'][0], 344)[0])
)");
  const Outcome rep = py("repare.py");
  ASSERT_EQ(rep.status, 0) << rep.out;
  EXPECT_NE(rep.out.find("hauteur 6.0"), std::string::npos) << rep.out;
}

}  // namespace
