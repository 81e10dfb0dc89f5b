// Drawing files on disk: whole-file reading, safe replacement, the .dwg name rule.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "dxf/dxffile.h"

namespace zr::dxf {
namespace {

namespace fs = std::filesystem;

class DxfFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("zr_dxf_file_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(dir_, fs::perms::owner_all, ec);
    fs::remove_all(dir_, ec);
  }
  static void put(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }
  static std::string get(const fs::path& p) {
    std::string out, msg;
    EXPECT_TRUE(readWholeFile(p.string(), out, msg)) << msg;
    return out;
  }
  size_t entries() const {
    return static_cast<size_t>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
  }
  fs::path dir_;
};

TEST_F(DxfFileTest, CommitReplacesAndDroppedWriterKeepsOldContent) {
  fs::path target = dir_ / "plan.dxf";
  put(target, "ancien");
  std::string msg;
  {
    SafeFileWriter w;
    ASSERT_TRUE(w.open(target.string(), msg)) << msg;
    ASSERT_TRUE(w.write("moitié", msg));
    // Dropped without commit, as after a failure half-way through a save.
  }
  EXPECT_EQ(get(target), "ancien");
  EXPECT_EQ(entries(), 1u) << "the temporary file is removed";

  SafeFileWriter w;
  ASSERT_TRUE(w.open(target.string(), msg)) << msg;
  ASSERT_TRUE(w.write("nouveau ", msg));
  ASSERT_TRUE(w.write("contenu", msg));
  ASSERT_TRUE(w.commit(msg)) << msg;
  EXPECT_EQ(get(target), "nouveau contenu");
  EXPECT_EQ(entries(), 1u);
}

TEST_F(DxfFileTest, FailuresReportAndLeaveTargetAlone) {
  std::string msg, out;
  EXPECT_FALSE(readWholeFile((dir_ / "absent.dxf").string(), out, msg));
  EXPECT_NE(msg.find("absent.dxf"), std::string::npos) << msg;
  EXPECT_FALSE(readWholeFile(dir_.string(), out, msg)) << "a folder is not a drawing";

  SafeFileWriter w;
  EXPECT_FALSE(w.open((dir_ / "nowhere" / "plan.dxf").string(), msg));
  EXPECT_FALSE(msg.empty());

  // The target is a folder: the rename fails and the folder survives.
  fs::create_directories(dir_ / "plan.dxf" / "x");
  SafeFileWriter w2;
  ASSERT_TRUE(w2.open((dir_ / "plan.dxf").string(), msg));
  ASSERT_TRUE(w2.write("data", msg));
  EXPECT_FALSE(w2.commit(msg));
  EXPECT_TRUE(fs::is_directory(dir_ / "plan.dxf" / "x"));
  EXPECT_EQ(entries(), 1u);
}

TEST_F(DxfFileTest, DwgNamesTheDxfBesideIt) {
  put(dir_ / "upper.DXF", "");
  put(dir_ / "both.dxf", "");
  put(dir_ / "both.DXF", "");
  EXPECT_EQ(dxfPathFor((dir_ / "upper.DWG").string()), (dir_ / "upper.DXF").string());
  EXPECT_EQ(dxfPathFor((dir_ / "both.dwg").string()), (dir_ / "both.dxf").string());
  EXPECT_EQ(dxfPathFor((dir_ / "none.Dwg").string()), (dir_ / "none.dxf").string());
  EXPECT_EQ(dxfPathFor("plan.dxf"), "plan.dxf");
  EXPECT_EQ(dxfPathFor("dwg"), "dwg");
}

}  // namespace
}  // namespace zr::dxf
