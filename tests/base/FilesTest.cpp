/*
 * Tests the file helpers inside a temporary directory: atomic writes and the permissions they give
 * or keep, copies to a temporary name beside a target, the removal of such temporaries, and reads
 * capped by a size limit. Results are read back or checked through stat.
 */
#include "base/Files.h"
#include "base/DurableFiles.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {
mode_t ModeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0);
    // Keeps the permission bits, setuid, setgid and sticky included, and drops the file type bits.
    return info.st_mode & 07777;
}
} // namespace

TEST(Files, AtomicWriteKeepsOrGivesOrdinaryPermissions) {
    TempDir dir;
    const std::string path = dir.File("tabelle.csv");
    // With umask 022 a new file must get 0644; the earlier mask is put back afterwards.
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(WriteFileAtomically(path, "neu"));
    EXPECT_EQ(ModeOf(path), 0644u);
    // After 0640 is set by hand, the next atomic write must keep it rather than give 0644 again.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(WriteFileAtomically(path, "wieder"));
    EXPECT_EQ(ModeOf(path), 0640u);
    ::umask(mask);
    std::string content;
    ASSERT_TRUE(ReadWholeFile(path, content));
    EXPECT_EQ(content, "wieder");
}

TEST(Files, CopyBesideLeavesAFlushedCopyOrNothing) {
    TempDir dir;
    ASSERT_TRUE(WriteFileAtomically(dir.File("a"), "Inhalt"));
    // The copy gets a temporary name starting with "b.tmp-" and the given mode, while b itself is
    // not created.
    const std::string copy = CopyBeside(dir.File("a"), dir.File("b"), 0600);
    ASSERT_FALSE(copy.empty());
    EXPECT_EQ(copy.rfind(dir.File("b.tmp-"), 0), 0u) << copy;
    EXPECT_EQ(ModeOf(copy), 0600u);
    std::string content;
    ASSERT_TRUE(ReadWholeFile(copy, content));
    EXPECT_EQ(content, "Inhalt");
    EXPECT_FALSE(FileExists(dir.File("b")));
    // A missing source yields an empty name instead of a copy.
    EXPECT_EQ(CopyBeside(dir.File("fehlt"), dir.File("c"), 0600), "");
    // The stale copy goes; a name that only looks alike stays.
    ASSERT_TRUE(WriteFileAtomically(dir.File("b.tmp-Notiz"), "N"));
    RemoveStaleTemporaries(dir.File("b"));
    EXPECT_FALSE(FileExists(copy));
    EXPECT_TRUE(FileExists(dir.File("b.tmp-Notiz")));
    // The source of the copy is no temporary of b and stays.
    EXPECT_TRUE(FileExists(dir.File("a")));
}

TEST(Files, BoundedReadsStopAtTheLimit) {
    TempDir dir;
    ASSERT_TRUE(WriteFileAtomically(dir.File("zehn"), "0123456789"));
    struct Case {
        std::string path;
        size_t limit;
        BoundedRead result;
        std::string content;
    };
    // Exactly at the limit reads everything, one byte over is TooLarge; missing files and
    // directories are Unreadable.
    const Case cases[] = {
        {dir.File("zehn"), 10, BoundedRead::Ok, "0123456789"},
        {dir.File("zehn"), 9, BoundedRead::TooLarge, ""},
        {dir.File("fehlt"), 10, BoundedRead::Unreadable, ""},
        {dir.Path(), 10, BoundedRead::Unreadable, ""},
        // A device reports no size: only the cap ends the read.
        {"/dev/zero", 1 << 20, BoundedRead::TooLarge, ""},
    };
    for (const auto& c : cases) {
        // Content starts non-empty, so each case shows that a failure empties it and success
        // replaces it.
        std::string content = "alt";
        EXPECT_EQ(ReadFileBounded(c.path, c.limit, content), c.result) << c.path;
        EXPECT_EQ(content, c.content) << c.path;
    }
}
