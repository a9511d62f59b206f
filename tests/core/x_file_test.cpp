/*
 * Covers files on disk, files in memory and searching a folder, with the weight on how failures
 * are reported and where the position ends up. Two helpers do the collecting: Lines reads a file
 * through to its end, and Found walks a search and marks the kind of each entry. Failures appear
 * as exception text from Thrown, as a false or null result, or as the last error, depending on the
 * call. Most cases work in a temporary folder, while /dev/full stands in for a full disk.
 */
#include "core/x_file.h"

#include <gmock/gmock.h>

#include "core/x_document.h"
#include "core/x_file_find.h"
#include "core/x_mem_file.h"
#include "platform/base/last_error.h"
#include "support/temp_folder.h"
#include "thrown.h"

namespace kest {
namespace {

using test::Thrown;
using testing::ElementsAre;

std::vector<std::string> Lines(const Path& path, uint32_t flags) {
    XFile file(path.c_str(), flags);
    std::vector<std::string> lines;
    for (XString line; file.ReadString(line);) lines.emplace_back(line.View());
    return lines;
}

std::vector<std::string> Found(const Path& pattern) {
    XFileFind find;
    std::vector<std::string> names;
    for (bool more = find.FindFile(pattern.c_str()); more;) {
        // FindNextFile makes an entry current and returns whether another follows. It is already
        // false on the last entry, so the name has to be taken after the call and before the loop
        // ends.
        more = find.FindNextFile();
        // The dot entries are directories as well, so they have to be tested first.
        names.emplace_back(find.GetFileName() + (find.IsDots()        ? "!"
                                                 : find.IsDirectory() ? "/"
                                                                      : ""));
    }
    return names;
}

TEST(XFile, ModesTruncateOrAppend) {
    const test::TempFolder folder;
    for (const auto& [flags, content] :
         {std::pair{1u, "new"}, {2u, "new"}, {0x2001u, "oldnew"}, {0x2002u, "oldnew"}}) {
        const Path path = folder.Write("file", "old");
        // The temporary file is closed at the end of this statement, so the text is on disk before
        // it is read. With the 0x2000 bit the old content stays and writing starts behind it.
        XFile(path.c_str(), flags).WriteString("new");
        EXPECT_EQ(test::ReadText(path), content) << flags;
    }
}

TEST(XFile, AFailedOpenNamesTheFileAndTheCause) {
    const test::TempFolder folder;
    const XString missing = (folder / "missing").c_str();
    try {
        XFile file(missing, XFile::kModeRead);
        FAIL();
    } catch (XFileException* failure) {
        EXPECT_EQ(failure->m_cause, XFileException::kFileNotFound);
        EXPECT_STREQ(failure->GetMessage(), missing + " was not found.");
        failure->Delete();
    }
    // Open answers false where the constructor throws. A directory counts as a failure too.
    EXPECT_FALSE(XFile().Open(folder.Root().c_str(), XFile::kModeRead));
    EXPECT_EQ(XDocument().GetFile(missing, XFile::kModeRead), nullptr);
}

TEST(XFile, NoFailurePassesSilently) {
    XFile full("/dev/full", XFile::kModeWrite);
    const std::string large(100000, 'x');
    char byte = 0;
    EXPECT_EQ(Thrown([&] { full.Read(&byte, 1); }), "XFileException 6");
    // So much data exceeds the buffer, so Write itself meets the full device. The single byte
    // written next stays buffered, and its failure comes out of Close.
    EXPECT_EQ(Thrown([&] { full.Write(large.data(), large.size()); }), "XFileException 13");
    full.Write("x", 1);
    EXPECT_EQ(Thrown([&] { full.Close(); }), "XFileException 13");
    EXPECT_EQ(Thrown([&] { full.Flush(); }), "XFileException 6");
}

TEST(XFile, ReadsLinesOfAnyLength) {
    const test::TempFolder folder;
    const std::string longLine(300, 'l'), last(128, 'z');
    const Path path = folder.Write("lines", "a\r\n\n" + longLine + "\n" + last);
    EXPECT_THAT(Lines(path, XFile::kModeRead), ElementsAre("a\r", "", longLine, last));
    // Text mode removes the CR before the LF, while the plain read above keeps it.
    EXPECT_THAT(Lines(path, XFile::kTypeText), ElementsAre("a", "", longLine, last));

    XFile file(path.c_str(), XFile::kModeRead);
    char buffer[5];
    EXPECT_STREQ(file.ReadString(buffer, 5), "a\r\n");
    // The lengths add up to 4 + 300 + 1 + 128 = 433.
    EXPECT_EQ(file.GetLength(), 433);
    // The duplicate shares its position with the original. The first read stopped at 3, so moving
    // on by 1 skips the empty line, and the original continues at the long one.
    EXPECT_EQ(file.Duplicate()->Seek(1, XFile::kCurrent), 4);
    EXPECT_STREQ(file.ReadString(buffer, 5), "llll");
    file.SeekToEnd();
    EXPECT_EQ(file.ReadString(buffer, 5), nullptr);
}

TEST(XFile, StatusRenameAndRemove) {
    const test::TempFolder folder;
    const Path a = folder.Write("a", "12345"), b = folder.Write("b");
    std::filesystem::permissions(a, std::filesystem::perms::owner_read);
    XFileStatus status;
    // There is no folder "x", so the path has to be simplified before the system sees it.
    ASSERT_TRUE(XFile((folder / "x/../a").c_str(), XFile::kModeRead).GetStatus(status));
    EXPECT_STREQ(status.fullName, a.c_str());
    EXPECT_EQ(status.size, 5);
    EXPECT_EQ(status.attribute, XFileStatus::kReadOnly);

    // A rename must not replace an existing file, unlike the POSIX call.
    EXPECT_EQ(Thrown([&] { XFile::Rename(a.c_str(), b.c_str()); }), "XFileException 5");
    XFile::Remove(b.c_str());
    XFile::Rename(a.c_str(), b.c_str());
    EXPECT_FALSE(XFile::GetStatus(a.c_str(), status));
    // A failed query clears the 5 that the earlier one left in the status.
    EXPECT_EQ(status.size, 0);
    EXPECT_EQ(Thrown([&] { XFile::Remove(a.c_str()); }), "XFileException 2");
}

TEST(XMemFile, GrowsInStepsAndFillsGapsWithZeros) {
    struct Watched : XMemFile {
        uint8_t* Realloc(uint8_t* block, size_t size) override {
            // Notes the size that the base class asks for and then lets it do the work.
            return XMemFile::Realloc(block, grownTo = size);
        }
        size_t grownTo = 0;
    } file;
    file.Write("abcd", 4);
    file.SetLength(1);
    // The position becomes 1 + 1500 = 1501, past the end, where a read returns nothing. Writing
    // one byte there makes the length 1502, and the block grows to 2048, a multiple of 1024.
    file.Seek(1500, XFile::kEnd);
    char bytes[4] = {};
    EXPECT_EQ(file.Read(bytes, 4), 0u);
    file.Write("z", 1);
    EXPECT_EQ(file.grownTo, 2048u);
    EXPECT_EQ(file.GetLength(), 1502);
    file.Seek(0, XFile::kBegin);
    file.Read(bytes, 4);
    // The old "bcd" was cut off by SetLength and must not reappear in the gap.
    EXPECT_THAT(bytes, ElementsAre('a', 0, 0, 0));
}

TEST(XMemFile, RefusesWhatItCannotDo) {
    uint8_t bytes[4] = {};
    XMemFile file(bytes, sizeof bytes);
    // The buffer belongs to the caller and can't grow, so a fifth byte is refused. Detach hands
    // back the same pointer.
    EXPECT_EQ(Thrown([&] { file.Write("12345", 5); }), "XMemoryException");
    EXPECT_EQ(Thrown([&] { file.Seek(-1, XFile::kBegin); }), "XFileException 9");
    EXPECT_EQ(Thrown([&] { file.WriteString("x"); }), "XNotSupportedException");
    EXPECT_EQ(file.Detach(), bytes);
}

TEST(XFileFind, MatchesIgnoringCaseAndAnswersFalseOnTheLastEntry) {
    const test::TempFolder folder;
    for (const char* name : {"B.KSQ", "a.ksq", "plain", "sub/inner.ksq"}) folder.Write(name);
    EXPECT_THAT(Found(folder / "*.KSQ"), ElementsAre("a.ksq", "B.KSQ"));
    EXPECT_THAT(Found(folder / "b.ks?"), ElementsAre("B.KSQ"));
    // The pattern *.* also matches names without a dot, and the search doesn't descend into
    // folders. Entries come sorted without regard to case.
    EXPECT_THAT(Found(folder / "*.*"), ElementsAre(".!", "..!", "a.ksq", "B.KSQ", "plain", "sub/"));

    // An empty result has two causes that the last error tells apart: no match in a folder that
    // exists, or no such folder.
    EXPECT_THAT(Found(folder / "*.txt"), ElementsAre());
    EXPECT_EQ(GetLastError(), kErrorFileNotFound);
    EXPECT_THAT(Found(folder / "absent/*"), ElementsAre());
    EXPECT_EQ(GetLastError(), kErrorPathNotFound);
}

}  // namespace
}  // namespace kest
