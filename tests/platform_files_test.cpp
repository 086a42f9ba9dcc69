// Files: little-endian integers, lines without CRs, short reads at the end,
// folders refused, backslash paths, atomic replacement, embedded streams,
// the date in English.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <clocale>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/platform.h"
#include "platform/test_api.h"
#include "tests/support/embedded_media.h"
#include "tests/support/headless.h"
#include "tests/support/media_writers.h"
#include "tests/support/temp_dir.h"

using namespace plat;

namespace {

// Reading comes before the eof test, so even an empty text yields one line, the empty one. A
// closing newline adds no line after it: once "b\n" is consumed the file is already at its end and
// the loop stops. Each call overwrites the same lines.txt.
std::vector<std::string> linesOf(const std::string& text, testsupport::TempDir& dir) {
    testsupport::writeFile(dir.file("lines.txt"), std::vector<uint8_t>(text.begin(), text.end()));
    FileRef f = openRead(dir.file("lines.txt"));
    std::vector<std::string> lines;
    do {
        lines.push_back(readLine(f));
    } while (!eof(f));
    return lines;
}

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::startHeadless({}); }
    testsupport::TempDir dir;
};

}  // namespace

TEST_F(FilesTest, IntegersRoundTripLittleEndian) {
    FileRef out = openWrite(dir.file("ints.bin"));
    ASSERT_TRUE(out);
    // Six integers of four bytes and the single byte below make 25 bytes. The last integer, 800 or
    // 0x320, starts at offset 20 and so is stored as 20 03 00 00.
    for (int32_t v : {0, 1, -1, INT_MIN, INT_MAX, 800}) writeInt(out, v);
    writeByte(out, 0x1FF);   // only the low byte
    EXPECT_TRUE(closeFile(out));
    auto bytes = testsupport::readFile(dir.file("ints.bin"));
    ASSERT_EQ(bytes.size(), 25u);
    EXPECT_EQ(bytes[20], 0x20);
    EXPECT_EQ(bytes[21], 0x03);
    EXPECT_EQ(bytes[24], 0xFF);
    FileRef in = openRead(dir.file("ints.bin"));
    for (int32_t v : {0, 1, -1, INT_MIN, INT_MAX, 800}) EXPECT_EQ(readInt(in), v);
    EXPECT_EQ(readByte(in), 255);
    // The end is reported as soon as the last byte is consumed, without a failed read first; loops
    // like the one in linesOf depend on this.
    EXPECT_TRUE(eof(in));
    EXPECT_EQ(readInt(in), 0);   // a number read at the end reads as 0
    EXPECT_EQ(readByte(in), 0);
}

TEST_F(FilesTest, ShortIntegerAtTheEndFillsTheLowBytes) {
    testsupport::writeFile(dir.file("short.bin"), {0x34, 0x12});
    FileRef in = openRead(dir.file("short.bin"));
    // The bytes that are there still count: 0x34 + 0x12 * 256 = 0x1234, with the two absent high
    // bytes as zero.
    EXPECT_EQ(readInt(in), 0x1234);
    EXPECT_TRUE(eof(in));
}

TEST_F(FilesTest, LinesDropEveryCarriageReturn) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    // A CR inside a line vanishes without splitting it, so "x\ry" becomes "xy". Bytes above 127
    // must come through unchanged, even where they are not valid UTF-8.
    const Case cases[] = {
        {"a\r\nb\r\n", {"a", "b"}}, {"a\nb", {"a", "b"}}, {"", {""}},
        {"\r\n", {""}},            {"x\ry\n", {"xy"}},   {"one\n\ntwo\n", {"one", "", "two"}},
        {std::string("\xE9t\xE9\n", 4), {std::string("\xE9t\xE9", 3)}},
    };
    for (const auto& c : cases) EXPECT_EQ(linesOf(c.text, dir), c.lines) << c.text;
}

TEST_F(FilesTest, FoldersAndMissingFilesDoNotOpen) {
    std::filesystem::create_directory(dir.file("prefs.cfg"));
    EXPECT_FALSE(openRead(dir.file("prefs.cfg")));
    EXPECT_FALSE(openWrite(dir.file("prefs.cfg")));
    EXPECT_FALSE(openWriteAtomic(dir.file("prefs.cfg")));
    EXPECT_FALSE(openRead(dir.file("absent")));
    EXPECT_FALSE(openWrite(dir.file("no/such/folder/file")));
    EXPECT_FALSE(openWrite(embeddedPrefix() + "anything"));
    // The codes checked here are 0 for nothing there, 1 for a file and 2 for a folder.
    EXPECT_EQ(fileType(dir.file("prefs.cfg")), 2);
    EXPECT_EQ(fileType(dir.file("absent")), 0);
    testsupport::writeFile(dir.file("f"), {1});
    EXPECT_EQ(fileType(dir.file("f")), 1);
    EXPECT_EQ(fileType(""), 0);
}

TEST_F(FilesTest, BackslashPathsNameNestedFolders) {
    std::string base = dir.path() + "/";
    createDir(base + "Pinemoor\\");
    // The parent has to be made first, since createDir creates just the last folder of a path. A
    // trailing backslash is accepted.
    createDir(base + "Pinemoor\\Zunda's Wordhive\\");
    EXPECT_EQ(fileType(base + "Pinemoor\\Zunda's Wordhive"), 2);
    FileRef f = openWrite(base + "Pinemoor\\Zunda's Wordhive\\prefs.cfg");
    ASSERT_TRUE(f);
    writeInt(f, 7);
    closeFile(f);
    // Read back with forward slashes to prove real nesting: on Linux a backslash is an ordinary
    // name character, so an untranslated path would give one oddly named entry instead.
    EXPECT_EQ(testsupport::readFile(base + "Pinemoor/Zunda's Wordhive/prefs.cfg").size(), 4u);
    deleteFile(base + "Pinemoor\\Zunda's Wordhive\\prefs.cfg");
    EXPECT_EQ(fileType(base + "Pinemoor/Zunda's Wordhive/prefs.cfg"), 0);
    deleteFile(base + "Pinemoor");   // never a folder
    EXPECT_EQ(fileType(base + "Pinemoor"), 2);
}

TEST_F(FilesTest, CreateDirMakesNoParents) {
    createDir(dir.file("a/b/"));
    EXPECT_EQ(fileType(dir.file("a/b")), 0);
    EXPECT_EQ(fileType(dir.file("a")), 0);
}

TEST_F(FilesTest, AtomicWriteReplacesOnlyOnCommit) {
    std::string path = dir.file("play.cfg");
    testsupport::writeFile(path, {1, 2, 3});
    FileRef f = openWriteAtomic(path);
    ASSERT_TRUE(f);
    writeInt(f, 42);
    EXPECT_EQ(testsupport::readFile(path).size(), 3u);   // the old file is intact meanwhile
    f.reset();                                           // dropped without commit: nothing changes
    EXPECT_EQ(testsupport::readFile(path), (std::vector<uint8_t>{1, 2, 3}));
    f = openWriteAtomic(path);
    writeInt(f, 42);
    EXPECT_TRUE(commitFile(f));
    EXPECT_EQ(testsupport::readFile(path), (std::vector<uint8_t>{42, 0, 0, 0}));
    int leftovers = 0;
    // Counts whatever lies beside the target, so a temporary left by either the dropped or the
    // committed write would show.
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) leftovers += e.path() != path;
    EXPECT_EQ(leftovers, 0);
}

TEST_F(FilesTest, EmbeddedFilesReadLikeLooseOnes) {
    // The size passed below leaves out the string's closing zero: 8 + 2 (CR and LF) + 8 = 18
    // bytes.
    static const uint8_t block[] = "line one\r\nline two";
    static const uint8_t other[] = "other";
    // Registrations last for the process: a name of its own for each run of this test.
    static int run = 0;
    const std::string name = "fonts\\test" + std::to_string(++run) + ".ini";
    EXPECT_TRUE(registerEmbedded(name, block, sizeof block - 1));
    EXPECT_FALSE(registerEmbedded(name, other, sizeof other - 1));   // the first stays
    EXPECT_TRUE(isEmbedded(name));
    FileRef f = openRead(embeddedPrefix() + name);
    ASSERT_TRUE(f);
    EXPECT_EQ(fileSize(f), 18);
    EXPECT_EQ(readLine(f), "line one");
    // Positions count the stored bytes, including the CR that readLine dropped: 8 + 2 = 10.
    EXPECT_EQ(tellFile(f), 10);
    // Three back from 18 is 15, the "t" of "two"; the last line needs no newline to be read.
    EXPECT_TRUE(seekFile(f, -3, SEEK_END));
    EXPECT_EQ(readLine(f), "two");
    EXPECT_TRUE(eof(f));
    EXPECT_TRUE(seekFile(f, 0, SEEK_SET));
    EXPECT_EQ(readByte(f), 'l');
    EXPECT_FALSE(seekFile(f, -1, SEEK_SET));
    EXPECT_FALSE(openRead(embeddedPrefix() + "fonts\\TEST" + std::to_string(run) + ".ini"));   // names are exact
    EXPECT_FALSE(openRead(name));                                                             // not a loose file
}

namespace {

// A file that does not open gives an empty vector, the same as an empty file. The local handle is
// let go on return, which the page count in the test below relies on.
std::vector<uint8_t> readAll(const std::string& path) {
    FileRef f = openRead(path);
    std::vector<uint8_t> bytes(f ? static_cast<size_t>(fileSize(f)) : 0);
    if (f) readBytes(f, bytes.data(), bytes.size());
    return bytes;
}

// How many of the pages in [data, data + size) this process has in memory.
int pagesInMemory(const uint8_t* data, size_t size) {
    // Linux keeps one 64-bit entry per virtual page in pagemap, with bit 63 set while the page is
    // in memory. A result of -1 means the count could not be taken, and it passes an upper limit.
    const long page = ::sysconf(_SC_PAGESIZE);
    int fd = ::open("/proc/self/pagemap", O_RDONLY);
    if (fd < 0) return -1;
    int present = 0;
    // p is a page number. With 4096-byte pages, 4000 bytes at address 5000 touch pages 1 and 2;
    // page 3 starts at 12288, past the end at 9000.
    for (uintptr_t p = reinterpret_cast<uintptr_t>(data) / page; p * page < reinterpret_cast<uintptr_t>(data) + size;
         ++p) {
        uint64_t entry = 0;
        if (::pread(fd, &entry, sizeof entry, static_cast<off_t>(p * sizeof entry)) == sizeof entry)
            present += (entry >> 63) & 1;
    }
    ::close(fd);
    return present;
}

}  // namespace

// A file carried in the program, read through and closed, lets its pages go
// and reads the same when opened again; a block registered from the
// program's own memory keeps its bytes whatever happens to its pages.
TEST_F(FilesTest, EmbeddedFilesLetTheirPagesGoAndReadTheSameAgain) {
    const EmbeddedFile* list = testsupport::findEmbedded("wordlists\\words-all.txt");
    ASSERT_NE(list, nullptr);
    std::ifstream disk(std::string(WORDHIVE_SOURCE_DIR) + "/assets/wordlists/words-all.txt", std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::vector<uint8_t> want((std::istreambuf_iterator<char>(disk)), std::istreambuf_iterator<char>());
    // Long enough to hold at least two whole 4096-byte pages wherever the heap places it. The
    // asset must be at least this long, 12388 bytes.
    std::vector<uint8_t> own(want.begin(), want.begin() + 3 * 4096 + 100);   // heap memory

    static int run = 0;
    const std::string carried = "wordlists\\pages" + std::to_string(++run) + ".txt";
    const std::string registered = "wordlists\\heap" + std::to_string(run) + ".txt";
    ASSERT_TRUE(registerEmbedded(carried, list->data, list->size));
    ASSERT_TRUE(registerEmbedded(registered, own.data(), own.size()));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(readAll(embeddedPrefix() + carried), want);
        // Measured before anything touches the block again, as a read would bring pages back. The
        // block need not start or end on a page boundary, so its two outer pages may be shared
        // with other data.
        EXPECT_LE(pagesInMemory(list->data, list->size), 2) << "the pages of a file read through stay";
        FileRef f = openRead(embeddedPrefix() + registered);
        std::vector<uint8_t> bytes(own.size());
        readBytes(f, bytes.data(), bytes.size());
        EXPECT_TRUE(closeFile(f));
        // Compared with the disk copy, because a damaged block could still equal what was just
        // read from it.
        EXPECT_TRUE(std::equal(own.begin(), own.end(), want.begin())) << "a block in other memory lost its bytes";
        EXPECT_EQ(bytes, own);
    }
}

TEST_F(FilesTest, DateIsEnglishWhateverTheLocale) {
    test::Options o;
    o.date = "2025-03-07";
    testsupport::startHeadless(o);
    std::setlocale(LC_ALL, "de_DE.UTF-8");   // if installed
    EXPECT_EQ(currentDate(), "07 Mar 2025");
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_ALL, "C");
    o.date = "";
    testsupport::startHeadless(o);
    std::string today = currentDate();
    // Two digits, a space, three letters, a space and four digits make 11. This stops the test
    // before substr could throw on a shorter string.
    ASSERT_EQ(today.size(), 11u);
    static const std::string months = "JanFebMarAprMayJunJulAugSepOctNovDec";
    EXPECT_NE(months.find(today.substr(3, 3)), std::string::npos);
}
