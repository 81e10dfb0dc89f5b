// The terrain model edited in zurerev as a surveyor does it from scripts, on a TIN of a real point
// set: a polyline breakline forced into the model, sections along lines (3D polyline and folded
// profile), then triangles deleted, added and flipped, faces deleted and flipped, altitudes
// shifted; each state saved as a ".TRI" file and checked by a reader of that format in python,
// the drawings read back by ezdxf.
#include <gtest/gtest.h>

#include <string>

#include "zurerev_run.h"

namespace {

const char* const kLeve = "873065.855 5287382.850";  // the first points of the file, vertices
const char* const kV3 = "827128.965,5336151.483";

class TerrainEdition : public ZurerevRun {
 protected:
  void SetUp() override {
    ZurerevRun::SetUp();
    // The first 1000 points of a real point set.
    write("leve.xyz", premieresLignes("terrain/tb_rand_10k.xyz", 1000));
  }
};

TEST_F(TerrainEdition, BreaklineSectionsAndHandEditsOnARealTin) {
  const std::string v1 = std::string(kLeve), v1xy = "873065.855,5287382.850";
  // The first run: triangulation, a section before and after a breakline is forced, a folded
  // profile, a triangle deleted.
  write("premier.scr", std::string("TriangulFXYZ\nleve.xyz\nSaveTri\nt0.tri\n") +
                           "(entmake '((0 . \"LINE\") (10 " + v1 + " 0.0) (11 704019.322 5418028.785 0.0)))\n"
                           "PROJETERSURMNT\n" + v1xy + "\n"
                           "(entmake '((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") (100 . \"AcDbPolyline\") (90 . 3) "
                           "(70 . 0) (10 " + v1 + ") (10 704019.322 5418028.785) (10 827128.965 5336151.483)))\n"
                           "INJLICAR\nd\n\nSaveTri\nt1.tri\n(entdel (entlast))\n"
                           "(entmake '((0 . \"LINE\") (10 704019.322 5418028.785 0.0) (11 827128.965 5336151.483 0.0)))\n"
                           "PROJETERSURMNT\n" + kV3 + "\n"
                           "(entmake '((0 . \"LINE\") (10 827128.965 5336151.483 0.0) (11 771120.637 5268105.216 0.0)))\n"
                           "QPRELEV\n771120.637,5268105.216\n\n\n"
                           "Deltri\n780000.5,5330000.5\nSaveTri\nt2.tri\nSAVEAS premier.dxf\n");
  const Outcome premier = zurerev("--script premier.scr");
  ASSERT_EQ(premier.status, 0) << premier.out;

  const Outcome suite = verifie("terrain_edition_suite.py");
  ASSERT_EQ(suite.status, 0) << suite.out;
  const Outcome second = zurerev("--script suite.scr");
  ASSERT_EQ(second.status, 0) << second.out;

  const Outcome v = verifie("terrain_edition_verifie.py");
  ASSERT_EQ(v.status, 0) << v.out;
  // The breakline's sides were not edges and are now; no vertex was added.
  EXPECT_NE(v.out.find("avant False False"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("apres True True True"), std::string::npos) << v.out;
  // The section across the model crosses many edges; along the forced edge it has its two ends,
  // at the heights of those vertices.
  EXPECT_NE(v.out.find("coupes 2 True 2 True"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("profil 1 True"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("addtri True True 1.0"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("permut True True"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("3dpermut True"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("faces 2 True"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("3dsuppr True True"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("transformz True"), std::string::npos) << v.out;
}

}  // namespace
