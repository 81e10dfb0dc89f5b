// Drawing files on disk: opening for reading, safe replacement, the .dwg name rule.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "compat/replacefileinternal.h"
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
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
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

// Large files go to the disk in aligned blocks, by a thread, their last bytes apart: every size
// around a block and a piece boundary comes back byte for byte, whatever the sizes written,
// given by write() or in place in the writer's room (which runs past a piece's end).
TEST_F(DxfFileTest, EverySizeComesBackWhole) {
  constexpr size_t kBlock = 4096, kPiece = size_t(8) << 20;
  const size_t sizes[] = {0, 1, kBlock - 1, kBlock, kBlock + 1, kPiece - 1, kPiece, kPiece + kBlock + 7,
                          3 * kPiece + 12345};
  const fs::path target = dir_ / "plan.dxf";
  for (const size_t size : sizes) {
    SCOPED_TRACE(size);
    std::string content(size, '\0');
    for (size_t i = 0; i < size; ++i) content[i] = static_cast<char>('A' + (i * 7 + i / 4093) % 26);
    std::string msg;
    SafeFileWriter w;
    ASSERT_TRUE(w.open(target.string(), msg)) << msg;
    // Pieces of uneven sizes, some larger than a piece of the writer.
    size_t at = 0, step = 1;
    bool inPlace = false;
    while (at < size) {
      size_t n = std::min(size - at, step);
      size_t available = 0;
      char* room = inPlace ? w.room(available) : nullptr;
      if (room != nullptr) {
        ASSERT_GE(available, SafeFileWriter::kInPlaceRoom);
        n = std::min(n, available);
        std::memcpy(room, content.data() + at, n);
        ASSERT_TRUE(w.advance(n, msg)) << msg;
      } else {
        ASSERT_TRUE(w.write(std::string_view(content).substr(at, n), msg)) << msg;
      }
      at += n;
      step = step * 3 + 1 < 3 * kPiece ? step * 3 + 1 : 1;
      inPlace = !inPlace;
    }
    ASSERT_TRUE(w.commit(msg)) << msg;
    EXPECT_TRUE(get(target) == content);
    EXPECT_EQ(entries(), 1u);
  }
}

// A write refused half-way (the file size limit standing for a full disk), in the writer's
// thread or in its last bytes: the save fails with a message and the old file stays.
TEST_F(DxfFileTest, RefusedWriteFailsTheSave) {
  const fs::path target = dir_ / "plan.dxf";
  put(target, "ancien");
  for (const size_t size : {size_t(20) << 20, size_t(1) << 20}) {
    SCOPED_TRACE(size);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{size / 2, size / 2};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(2);
      SafeFileWriter w;
      std::string m;
      if (!w.open(target.string(), m)) ::_exit(3);
      const std::string piece(size_t(1) << 16, 'x');
      bool written = true;
      for (size_t at = 0; at < size && written; at += piece.size()) written = w.write(piece, m);
      const bool saved = written && w.commit(m);
      ::_exit(!saved && !m.empty() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save must fail with a message";
    EXPECT_EQ(get(target), "ancien");
    EXPECT_EQ(entries(), 1u);
  }
}

TEST_F(DxfFileTest, FailuresReportAndLeaveTargetAlone) {
  std::string msg;
  struct stat st {};
  EXPECT_LT(openDrawingFile((dir_ / "absent.dxf").string(), st, msg), 0);
  EXPECT_NE(msg.find("absent.dxf"), std::string::npos) << msg;
  EXPECT_LT(openDrawingFile(dir_.string(), st, msg), 0) << "a folder is not a drawing";

  SafeFileWriter w;
  EXPECT_FALSE(w.open((dir_ / "nowhere" / "plan.dxf").string(), msg));
  EXPECT_FALSE(msg.empty());

  // The target is a folder: refused before anything is written, the folder survives.
  fs::create_directories(dir_ / "plan.dxf" / "x");
  SafeFileWriter w2;
  EXPECT_FALSE(w2.open((dir_ / "plan.dxf").string(), msg));
  EXPECT_NE(msg.find("n'est pas un fichier"), std::string::npos) << msg;
  EXPECT_TRUE(fs::is_directory(dir_ / "plan.dxf" / "x"));
  EXPECT_EQ(entries(), 1u);
}

// Replacing a file that exists: its mode stays, a read-only file is refused, a symbolic link
// is written through to its target and stays a link.
TEST_F(DxfFileTest, ReplacingKeepsModeLinkAndRefusesReadOnly) {
  std::string msg;
  auto save = [&](const fs::path& p, const std::string& text) {
    SafeFileWriter w;
    if (!w.open(p.string(), msg) || !w.write(text, msg)) return false;
    return w.commit(msg);
  };
  auto modeOf = [](const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 07777;
  };
  const fs::path priv = dir_ / "prive.dxf";
  put(priv, "ancien");
  ::chmod(priv.c_str(), 0600);
  ASSERT_TRUE(save(priv, "nouveau")) << msg;
  EXPECT_EQ(modeOf(priv), 0600u) << "a private drawing stays private";
  EXPECT_EQ(get(priv), "nouveau");

  const mode_t mask = ::umask(022);
  ASSERT_TRUE(save(dir_ / "neuf.dxf", "x")) << msg;
  ::umask(mask);
  EXPECT_EQ(modeOf(dir_ / "neuf.dxf"), 0644u) << "a new drawing gets the usual mode";

  const fs::path locked = dir_ / "verrou.dxf";
  put(locked, "intact");
  ::chmod(locked.c_str(), 0444);
  EXPECT_FALSE(save(locked, "écrasé"));
  EXPECT_NE(msg.find("lecture seule"), std::string::npos) << msg;
  EXPECT_EQ(get(locked), "intact");

  const fs::path target = dir_ / "vrai.dxf", link = dir_ / "lien.dxf";
  put(target, "ancien");
  fs::create_symlink("vrai.dxf", link);
  ASSERT_TRUE(save(link, "par le lien")) << msg;
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(get(target), "par le lien");
  EXPECT_EQ(entries(), 5u) << "no temporary file is left";
}

// A save killed by SIGINT or SIGTERM leaves no temporary file; those left by older killed saves
// are removed by the next save in their folder, a recent one (a save under way) is not, and a
// file of the user that only looks like one stays, however old.
TEST_F(DxfFileTest, KilledSaveLeavesNoTemporaryFile) {
  const fs::path target = dir_ / "plan.dxf";
  put(target, "ancien");
  for (int sig : {SIGINT, SIGTERM}) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      SafeFileWriter w;
      std::string m;
      if (w.open(target.string(), m) && w.write("moitié", m)) ::raise(sig);
      ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << "the signal still ends the program";
    EXPECT_EQ(entries(), 1u) << "signal " << sig;
    EXPECT_EQ(get(target), "ancien");
  }

  const fs::path stale = dir_ / ".~zurerev-plan.dxf-Ab12Cd.zrtmp", fresh = dir_ / ".~zurerev-plan.dxf-Zz99Yy.zrtmp",
                 other = dir_ / ".~zurerev-autre.dxf-Ab12Cd.zrtmp", users = dir_ / ".plan.dxf.Ab12Cd";
  for (const fs::path& p : {stale, fresh, other, users}) put(p, "reste");
  const auto old = fs::file_time_type::clock::now() - std::chrono::seconds(2 * kStaleTemporarySeconds);
  for (const fs::path& p : {stale, other, users}) fs::last_write_time(p, old);
  std::string msg;
  SafeFileWriter w;
  ASSERT_TRUE(w.open(target.string(), msg)) << msg;
  ASSERT_TRUE(w.write("nouveau", msg));
  ASSERT_TRUE(w.commit(msg)) << msg;
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_FALSE(fs::exists(other));
  EXPECT_TRUE(fs::exists(fresh));
  EXPECT_EQ(get(users), "reste") << "a file of the user's is never taken for a leftover";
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
