#include "base/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {
mode_t ModeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0);
    return info.st_mode & 07777;
}
} // namespace

TEST(Files, AtomicWriteKeepsOrGivesOrdinaryPermissions) {
    TempDir dir;
    const std::string path = dir.File("tabelle.csv");
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(WriteFileAtomically(path, "neu"));
    EXPECT_EQ(ModeOf(path), 0644u);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(WriteFileAtomically(path, "wieder"));
    EXPECT_EQ(ModeOf(path), 0640u);
    ::umask(mask);
    std::string content;
    ASSERT_TRUE(ReadWholeFile(path, content));
    EXPECT_EQ(content, "wieder");
}

TEST(Files, CopyWithoutOverwriteRefusesAnExistingTarget) {
    TempDir dir;
    ASSERT_TRUE(WriteFileAtomically(dir.File("a"), "A"));
    ASSERT_TRUE(WriteFileAtomically(dir.File("b"), "B"));
    EXPECT_FALSE(CopyFileNoOverwrite(dir.File("a"), dir.File("b")));
    std::string content;
    ASSERT_TRUE(ReadWholeFile(dir.File("b"), content));
    EXPECT_EQ(content, "B");
    EXPECT_TRUE(CopyFileNoOverwrite(dir.File("a"), dir.File("c")));
    EXPECT_FALSE(CopyFileNoOverwrite(dir.File("fehlt"), dir.File("d")));
    EXPECT_FALSE(FileExists(dir.File("d")));
}
