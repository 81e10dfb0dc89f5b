// The terrain plug-in in zurerev, as a surveyor runs it from scripts: a point file triangulated
// (counts and times printed), its ".TRI" file and its project file carried into new drawings, the
// survey points and point blocks of a drawing written by ezdxf triangulated, transient graphics,
// meshes read back by ezdxf, the terrain data saved with the drawing and found again on
// reopening, two drawings keeping their own terrains.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "terrain_run.h"

namespace {

class Terrain : public TerrainRun {
 protected:
  void SetUp() override {
    TerrainRun::SetUp();
    ecrireLeve(1000);
  }
};

const char* const kStatistiques = "STATTRIANG\ndlg show\ndlg ok\n";

TEST_F(Terrain, PointFileTriangulatedThenCarriedByTriAndProjectFiles) {
  const Outcome r = script(std::string("TriangulFXYZ\nleve.xyz\n") + kStatistiques +
                           "SaveTri\nleve.tri\nSavePrj\nleve.dat\nGRAPHISMES\n"
                           "NEW\nLoadTri\nleve.tri\n" + kStatistiques +
                           "NEW\nLoadPrj\nleve.dat\n" + kStatistiques + "Vtri\nGRAPHISMES\n");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("\nTriangulation Nbpt=  1003\t T="), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\t Amélioration ="), std::string::npos);
  EXPECT_NE(r.out.find("\nFichier de triangulation: OK\n 1000 points "), std::string::npos) << r.out;
  const std::vector<std::string> blocs = statistiques(r.out);
  ASSERT_EQ(blocs.size(), 3u) << r.out;
  EXPECT_NE(blocs[0].find("Nombre de points:\t1000"), std::string::npos) << blocs[0];
  EXPECT_EQ(blocs[1], blocs[0]);
  EXPECT_EQ(blocs[2], blocs[0]);
  // The model was shown (edges and contours) after the triangulation, and its edges on request.
  EXPECT_NE(r.out.find("couleur 253 :"), std::string::npos) << r.out;
}

// A drawing of survey points: POINT entities (one at altitude 0, a planimetric point) and point
// blocks with a "Z" attribute, written by ezdxf.
const char* const kFabrique = R"(import ezdxf
doc = ezdxf.new('R2010')
bloc = doc.blocks.new('PT')
bloc.add_circle((0, 0), 0.2)
bloc.add_attdef('Z', (0.3, 0))
msp = doc.modelspace()
for x, y, z in [(0, 0, 101.2), (40, 5, 103.9), (38, 42, 99.5), (3, 37, 100.4), (20, 20, 0.0)]:
    msp.add_point((x, y, z))
for x, y, z in [(20, 0, '102.75'), (41, 22, '104.1'), (18, 40, '98.25'), (1, 18, '100.9'), (22, 19, '101.6')]:
    msp.add_blockref('PT', (x, y)).add_attrib('Z', z, (x + 0.3, y))
doc.saveas('releve.dxf')
)";

const char* const kVerifie = R"(import ezdxf, sys
doc = ezdxf.readfile(sys.argv[1])
msp = doc.modelspace()
faces = [p for p in msp.query('POLYLINE') if p.is_poly_face_mesh]
mailles = [p for p in msp.query('POLYLINE') if p.is_polygon_mesh]
xdict = doc.layers.get('0').get_extension_dict()
print('pface', len(faces), faces[0].dxf.layer if faces else '')
print('maille', len(mailles), mailles[0].dxf.m_count if mailles else 0, mailles[0].dxf.n_count if mailles else 0)
print('enregistrement', 'ZUREREV4_TEMP_VREL_DATA' in xdict)
)";

TEST_F(Terrain, SurveyPointsOfADrawingTriangulatedMeshedAndSavedWithIt) {
  write("fabrique.py", kFabrique);
  write("verifie.py", kVerifie);
  ASSERT_EQ(py("fabrique.py").status, 0);
  const Outcome r = script(std::string("Triangul\ntout\n\n") + kStatistiques +
                               "Vniv\nGRAPHISMES\n"
                               "3DTRITN\nMNT\n95\n\n"
                               "Tn3DMaille\n5,5\n35,35\n\n\n\n\n"
                               "SAVEAS sortie.dxf\n",
                           "releve.dxf");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("\nNombre de points=9"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\n1 points à l'altitude 0 passés"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("couleur 2 :"), std::string::npos) << r.out;  // master contours drawn
  const Outcome v = py("verifie.py sortie.dxf");
  ASSERT_EQ(v.status, 0) << v.out;
  EXPECT_NE(v.out.find("pface 1 MNT"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("maille 1 103 103"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("enregistrement True"), std::string::npos) << v.out;

  // Reopened, the drawing gives back its terrain.
  const Outcome rouvert = script(kStatistiques, "sortie.dxf");
  ASSERT_EQ(rouvert.status, 0) << rouvert.out;
  const std::vector<std::string> avant = statistiques(r.out), apres = statistiques(rouvert.out);
  ASSERT_EQ(avant.size(), 1u);
  ASSERT_EQ(apres.size(), 1u) << rouvert.out;
  EXPECT_EQ(apres[0], avant[0]);
}

// Another program opens a drawing made here on its TIN: the header's extents hold the mesh, the
// active view is centred on it and shows it whole, and the units are metres.
const char* const kVue = R"(import ezdxf, sys
doc = ezdxf.readfile(sys.argv[1])
faces = [p for p in doc.modelspace().query('POLYLINE') if p.is_poly_face_mesh]
pts = [v.dxf.location for v in faces[0].vertices if v.is_poly_face_mesh_vertex]
xs, ys = [p.x for p in pts], [p.y for p in pts]
lo, hi = doc.header['$EXTMIN'], doc.header['$EXTMAX']
print('etendue', lo[0] <= min(xs) and lo[1] <= min(ys) and hi[0] >= max(xs) and hi[1] >= max(ys))
v = doc.viewports.get_config('*Active')[0].dxf
print('centre', min(xs) <= v.center[0] <= max(xs) and min(ys) <= v.center[1] <= max(ys))
print('entiere', v.height >= max(ys) - min(ys) and v.height * v.aspect_ratio >= max(xs) - min(xs))
print('serree', v.height < 2 * max(max(ys) - min(ys), (max(xs) - min(xs)) / v.aspect_ratio))
print('unites', doc.header.get('$INSUNITS'))
)";

TEST_F(Terrain, ADrawingMadeHereOpensOnItsTin) {
  write("vue.py", kVue);
  const Outcome r = script("TriangulFXYZ\nleve.xyz\n3DTRITN\nMNT\n95\n\nSAVEAS tin.dxf\n");
  ASSERT_EQ(r.status, 0) << r.out;
  const Outcome v = py("vue.py tin.dxf");
  ASSERT_EQ(v.status, 0) << v.out;
  EXPECT_EQ(v.out, "etendue True\ncentre True\nentiere True\nserree True\nunites 6\n");
}

TEST_F(Terrain, TwoDrawingsKeepTheirOwnTerrains) {
  const Outcome r = script(std::string("TriangulFXYZ\nleve.xyz\nNEW\nVniv\nDESSIN\n1\n") + kStatistiques +
                           "DESSIN\n2\nVtri\n");
  ASSERT_EQ(r.status, 0) << r.out;
  // The new drawing has no terrain, each time it is current.
  size_t n = 0;
  for (size_t d = r.out.find("Terrain non spécifié"); d != std::string::npos; d = r.out.find("Terrain non spécifié", d + 1)) ++n;
  EXPECT_EQ(n, 2u) << r.out;
  ASSERT_EQ(statistiques(r.out).size(), 1u) << r.out;
}

// Point blocks of the survey table triangulated: the altitude is the table's, not the block's
// text rounded to two decimals; a text changed by hand to another value is taken as it stands.
TEST_F(Terrain, PointBlocksOfTheSurveyTableGiveTheTablesAltitude) {
  ASSERT_EQ(std::system(("cp -r '" ZR_SOURCE_DIR "/support/biblio' '" ZR_SOURCE_DIR "/support/defcodif.cod' '" +
                         dir_.string() + "/'")
                            .c_str()),
            0);
  write("travail.scr",
        "(add_pt \"1\" 1 '(0 0) 127.403 \"\")\n(add_pt \"2\" 1 '(40 5) 103.917 \"\")\n"
        "(add_pt \"3\" 1 '(38 42) 99.456 \"\")\n(add_pt \"4\" 1 '(3 37) 100.444 \"\")\n"
        "(setq z (entnext (entnext (entnext (ename_pt \"4\")))))\n"
        "(entmod (subst '(1 . \"130.00\") (assoc 1 (entget z)) (entget z)))\n"
        "Triangul\ntout\n\nTRI_ALTI_PT\n0\n0,0\n40,5\n3,37\n\n");
  const Outcome r = zurerev("--script travail.scr", "ZUREREV_ROOT=" + dir_.string());
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("\nNombre de points=4"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\t Altitude =127.403"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\t Altitude =103.917"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\t Altitude =130.000"), std::string::npos) << r.out;
}

}  // namespace
