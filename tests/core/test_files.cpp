/*
 * Checks how writeFileReplacing treats what already stands at a path, using real directory entries
 * in a temporary folder made anew for each test. A regular file or a symbolic link gives way to a
 * new regular file, while a folder, FIFO or character device is refused with an exact error text
 * and keeps its type. Contents are read back through readFileLimited, and entry types are taken
 * straight from the file system.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/files.h"

namespace dv {
namespace {

// A folder of the test's own, removed afterwards with what it holds.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X's in place, so it needs this writable string, and dir_ can take
    // the real name only after the call.
    std::string tmpl = ::testing::TempDir() + "files-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string path(const char* name) const { return dir_ + "/" + name; }
  // Uses lstat so that a symbolic link reports its own type, not its target's; with stat, the link
  // test would pass even if the link survived. A path that can't be examined gives 0, which
  // matches none of the expected types.
  static mode_t kind(const std::string& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
  }
  std::string dir_;
};

TEST_F(FilesTest, ReplacesARegularFileWhole) {
  std::string error;
  ASSERT_TRUE(writeFileReplacing(path("a.png"), "first", error)) << error;
  ASSERT_TRUE(writeFileReplacing(path("a.png"), "second", error)) << error;
  auto back = readFileLimited(path("a.png"), 100, error);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, "second");
}

TEST_F(FilesTest, ALinkIsReplacedAndItsTargetLeftAlone) {
  std::string error;
  ASSERT_TRUE(writeFileReplacing(path("target"), "kept", error));
  ASSERT_EQ(::symlink(path("target").c_str(), path("link").c_str()), 0);
  ASSERT_TRUE(writeFileReplacing(path("link"), "new", error)) << error;
  EXPECT_EQ(kind(path("link")), S_IFREG);
  EXPECT_EQ(*readFileLimited(path("target"), 100, error), "kept");
}

TEST_F(FilesTest, AFolderFifoOrDeviceIsRefusedAndLeftAsItIs) {
  ASSERT_EQ(::mkdir(path("folder").c_str(), 0755), 0);
  ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0644), 0);
  // A character device of the test's own (the null device's numbers); only root may make one.
  const bool device = ::mknod(path("device").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
  struct Case {
    const char* name;
    mode_t kind;
    const char* error;
  };
  for (const Case& c : {Case{"folder", S_IFDIR, "is a folder"},
                        Case{"fifo", S_IFIFO, "is not a regular file"},
                        Case{"device", S_IFCHR, "is not a regular file"}}) {
    // Without the right to make device nodes, this case is skipped and the other two still run.
    if (c.kind == S_IFCHR && !device) continue;
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(writeFileReplacing(path(c.name), "picture", error));
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(kind(path(c.name)), c.kind);
  }
  // No temporary file was left beside them.
  for (const auto& entry : std::filesystem::directory_iterator(dir_))
    EXPECT_EQ(entry.path().filename().string().find("partial"), std::string::npos);
}

}  // namespace
}  // namespace dv
