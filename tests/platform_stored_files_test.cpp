// Stored files on disk: only regular files are read, never waited on, and up
// to a limit; replacements keep permission bits, leave files that may not be
// written alone, write in place where the folder refuses new files (with room
// taken first), and their stale temporary files are removed; whole copies.
//
// Permission cases run in a child as an unprivileged user: root would write
// through every permission bit.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "platform/files.h"
#include "platform/platform.h"
#include "tests/support/frame_support.h"
#include "tests/support/headless.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"

using namespace plat;

namespace {

using testsupport::handToRunner;

// The tests lay out files in a fresh temporary folder, run them through the platform's read,
// replace, clean-up and copy calls, and then look at the disk itself: bytes, mode bits, inode
// numbers and folder listings. An inode that changes means a new file was renamed into place; one
// that stays means the old file was written over or left alone. Cases that hang on permissions
// hand their paths to the runner first, do the save in runAsRunner, and get back a text that is
// empty on success; the parent then checks what is left on disk.
std::string bytesOf(const std::string& path) { return frametest::readFile(path); }

void store(const std::string& path, const std::string& bytes) { frametest::writeFile(path, bytes); }

// False when the file cannot be opened or the commit fails. The result of writeBytes is not looked
// at, so a write that fails has to show in one of those two.
bool replace(const std::string& path, const std::string& bytes) {
    FileRef f = openWriteAtomic(path);
    if (!f) return false;
    writeBytes(f, bytes.data(), bytes.size());
    return commitFile(f);
}

// The struct starts zeroed, so a missing path gives inode 0 and mode 0 instead of leftover memory.
// The "no file" case below depends on this when it takes its inode early.
struct stat statOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st;
}

class StoredFilesTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::startHeadless({}); }
    testsupport::TempDir dir;
};

}  // namespace

TEST_F(StoredFilesTest, OnlyRegularFilesAreReadAndNothingIsWaitedOn) {
    store(dir.file("plain"), "bytes");
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0644), 0);
    std::filesystem::create_directory(dir.file("folder"));
    std::filesystem::create_symlink(dir.file("plain"), dir.file("link-to-plain"));
    std::filesystem::create_symlink(dir.file("pipe"), dir.file("link-to-pipe"));
    // A link counts as what it points to, so link-to-plain opens and link-to-pipe does not. The
    // two /dev entries are character devices: they exist and can be read, but are not regular
    // files.
    const struct {
        std::string path;
        bool opens;
    } cases[] = {
        {dir.file("plain"), true},         {dir.file("link-to-plain"), true}, {dir.file("pipe"), false},
        {dir.file("link-to-pipe"), false}, {dir.file("folder"), false},       {"/dev/zero", false},
        {"/dev/null", false},              {dir.file("missing"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Opening the pipe for reading would wait for a writer forever.
        FileRef f = openRead(c.path);
        EXPECT_EQ(static_cast<bool>(f), c.opens);
        if (f) {
            // Both names that open lead to the same five bytes, "bytes".
            EXPECT_EQ(fileSize(f), 5);
        }
    }
}

TEST_F(StoredFilesTest, ReadsStopAtTheLimit) {
    store(dir.file("twenty"), "abcdefghijklmnopqrst");
    static const uint8_t block[] = "0123456789";
    // The literal takes 11 bytes with its closing zero; registering 10 leaves that zero out.
    registerEmbedded("stored-files-limit.bin", block, 10);
    // A read is over only when bytes remain past the limit: of 20 bytes, a limit of 19 is over and
    // 20 is not. Limit 0 still opens, as an empty file that is over. SIZE_MAX would catch a reader
    // that asks for limit + 1 bytes, since that sum wraps to 0.
    const struct {
        std::string path;
        size_t limit;
        int64_t size;
        bool over;
    } cases[] = {
        {dir.file("twenty"), 10, 10, true},   {dir.file("twenty"), 19, 19, true},
        {dir.file("twenty"), 20, 20, false},  {dir.file("twenty"), 21, 20, false},
        {dir.file("twenty"), 0, 0, true},     {dir.file("twenty"), SIZE_MAX, 20, false},
        {embeddedPrefix() + "stored-files-limit.bin", 4, 4, true},
        {embeddedPrefix() + "stored-files-limit.bin", 10, 10, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + " up to " + std::to_string(c.limit));
        FileRef f = openRead(c.path, c.limit);
        ASSERT_TRUE(f);
        EXPECT_EQ(fileSize(f), c.size);
        EXPECT_EQ(readOverLimit(f), c.over);
        // Sized to the expected cut, so reading it in full must use the file up: eof holds at the
        // limit even where the file on disk goes on.
        std::string got(static_cast<size_t>(c.size), '\0');
        EXPECT_EQ(readBytes(f, got.data(), got.size()), got.size());
        EXPECT_TRUE(eof(f));
    }
}

TEST_F(StoredFilesTest, ReplacementKeepsThePermissionBits) {
    // 0400 has to come last: for an ordinary user the loop skips the removal below, and store
    // could not write over the read-only file left behind.
    for (mode_t mode : {0600, 0640, 0644, 0604, 0666, 0400}) {
        SCOPED_TRACE(testing::Message() << std::oct << mode);
        const std::string path = dir.file("prefs.cfg");
        store(path, "old");
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        const ino_t before = statOf(path).st_ino;
        if (mode == 0400 && !testsupport::runningAsRoot()) continue;   // not ours to write
        ASSERT_TRUE(replace(path, "new bytes"));
        EXPECT_EQ(bytesOf(path), "new bytes");
        EXPECT_EQ(statOf(path).st_mode & 07777, mode);
        EXPECT_NE(statOf(path).st_ino, before) << "renamed into place, not written over";
        std::filesystem::remove(path);
    }
    // A new file has no earlier bits to keep, so the umask decides. It is fixed here to make the
    // result the same everywhere: 0666 without 022 is 0644.
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(replace(dir.file("new.cfg"), "x"));
    EXPECT_EQ(statOf(dir.file("new.cfg")).st_mode & 07777, 0644u);
    ::umask(mask);
}

// Each case in a folder of its own, as the runner: a file that may not be
// written is never replaced; a folder that takes no new file has its
// writable files written in place.
TEST_F(StoredFilesTest, WritePermissionDecidesWhatIsReplaced) {
    // Renaming needs write permission on the folder only, so a read-only file in a 0755 folder
    // could be replaced by rename; the first case expects a refusal all the same.
    const struct {
        const char* label;
        mode_t folderMode;
        int fileMode;   // -1: no file
        bool saved;
    } cases[] = {
        {"read-only file", 0755, 0444, false},
        {"read-only folder, writable file", 0555, 0644, true},
        {"read-only folder, no file", 0555, -1, false},
        {"read-only folder and file", 0555, 0444, false},
        {"writable folder and file", 0755, 0644, true},
    };
    handToRunner(dir.path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string folder = dir.file(c.label);
        std::filesystem::create_directory(folder);
        const std::string path = folder + "/play.cfg";
        if (c.fileMode >= 0) {
            // The old text is longer on purpose: writing "new" in place without cutting the file
            // would leave the old tail behind it.
            store(path, "the old file, longer than the new one");
            ::chmod(path.c_str(), static_cast<mode_t>(c.fileMode));
            handToRunner(path);
        }
        ::chmod(folder.c_str(), c.folderMode);
        handToRunner(folder);
        const ino_t before = statOf(path).st_ino;
        const std::string failure = testsupport::runAsRunner([&]() -> std::string {
            if (replace(path, "new") != c.saved) return "the save did not go as expected";
            return "";
        });
        EXPECT_EQ(failure, "");
        if (c.fileMode >= 0) {
            EXPECT_EQ(bytesOf(path), c.saved ? "new" : "the old file, longer than the new one");
            // With the folder at 0555 the inode must stay in both file cases, whether the file was
            // written in place or refused.
            if (c.folderMode == 0555) {
                EXPECT_EQ(statOf(path).st_ino, before) << "written in place";
            }
            EXPECT_EQ(statOf(path).st_mode & 07777, static_cast<mode_t>(c.fileMode));
        } else {
            EXPECT_FALSE(std::filesystem::exists(path));
        }
        // Checked after refused saves too: a temporary file left by either outcome would show up
        // here under another name.
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            EXPECT_EQ(entry.path().filename(), "play.cfg") << "left behind";
        ::chmod(folder.c_str(), 0755);
    }
}

// Writing in place cannot be undone, so the room is taken first: when the
// disk (here the file-size limit) has none, the old file stays whole.
TEST_F(StoredFilesTest, InPlaceWritingFailsBeforeChangingAByteWhenThereIsNoRoom) {
    const std::string folder = dir.file("locked");
    std::filesystem::create_directory(folder);
    const std::string path = folder + "/prefs.cfg";
    store(path, "sixteen bytes...");
    handToRunner(dir.path());
    // The file is made and handed over while the folder still takes new files; after the 0555
    // below only writing in place is left.
    handToRunner(path);
    ::chmod(folder.c_str(), 0555);
    handToRunner(folder);
    const std::string failure = testsupport::runAsRunner([&]() -> std::string {
        // By default this signal kills a process that writes past its file-size limit. Ignored,
        // the write fails with an error that the save can report.
        std::signal(SIGXFSZ, SIG_IGN);
        // 24 bytes leaves room for the 16 old bytes and the later 20, but not for 64. The limit is
        // set in the child, so the parent keeps its own.
        struct rlimit limit {24, 24};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        if (replace(path, std::string(64, 'n'))) return "a write beyond the room was taken as saved";
        if (bytesOf(path) != "sixteen bytes...") return "the old file changed: " + bytesOf(path);
        // Saving again in the same child shows that the refused attempt left the file usable.
        // Going from 16 to 20 bytes also makes it grow.
        if (!replace(path, std::string(20, 'n'))) return "a write that fits failed";
        return bytesOf(path) == std::string(20, 'n') ? "" : "the write that fits is wrong";
    });
    ::chmod(folder.c_str(), 0755);
    EXPECT_EQ(failure, "");
}

TEST_F(StoredFilesTest, StaleTemporariesOfTheNamedFileAreRemoved) {
    const std::vector<std::string> stale = {"play.cfg.tmp-a1B2c3", "play.cfg.tmp-XXXXXX"};
    // A stale name is the file's own name, ".tmp-" and exactly six characters. These miss by one
    // character too few or too many, by another base name, or by having no ".tmp-" part.
    const std::vector<std::string> kept = {"play.cfg",         "play.cfg.tmp-short", "play.cfg.tmp-1234567",
                                           "prefs.cfg.tmp-a1B2c3", "xplay.cfg.tmp-a1B2c3", "play.cfg.damaged"};
    for (const auto& name : stale) store(dir.file(name), "x");
    for (const auto& name : kept) store(dir.file(name), "x");
    // "folder" has six letters, so the name fits the pattern; only being a directory keeps it.
    std::filesystem::create_directory(dir.file("play.cfg.tmp-folder"));
    removeStaleTemporaries(dir.file("play.cfg"));
    for (const auto& name : stale) EXPECT_FALSE(std::filesystem::exists(dir.file(name))) << name;
    for (const auto& name : kept) EXPECT_TRUE(std::filesystem::exists(dir.file(name))) << name;
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("play.cfg.tmp-folder")));
    removeStaleTemporaries(dir.file("missing-folder/play.cfg"));   // nothing to do, no harm
}

TEST_F(StoredFilesTest, WholeCopiesOutliveTheOriginal) {
    const std::string original = dir.file("play.cfg"), copy = dir.file("play.cfg.damaged");
    store(original, "damaged bytes");
    // The copy already exists, so keepWholeCopy has to put the new bytes in place of an older
    // copy.
    store(copy, "an older copy");
    ASSERT_TRUE(keepWholeCopy(original, copy));
    EXPECT_EQ(bytesOf(copy), "damaged bytes");
    // Were the copy a second name for the same file, writing the original in place would change
    // both; a rename leaves the copy its old bytes.
    ASSERT_TRUE(replace(original, "new"));
    EXPECT_EQ(bytesOf(copy), "damaged bytes");
    EXPECT_FALSE(keepWholeCopy(dir.file("missing"), copy));
    EXPECT_EQ(bytesOf(copy), "damaged bytes");

    // Where no second name can be made, the bytes are copied: never over an
    // existing file, never from a pipe.
    ASSERT_TRUE(detail::copyWholeFile(copy, dir.file("copied")));
    EXPECT_EQ(bytesOf(dir.file("copied")), "damaged bytes");
    // The original holds "new" by now, so an overwrite of the existing target would show in the
    // bytes.
    EXPECT_FALSE(detail::copyWholeFile(original, dir.file("copied")));
    EXPECT_EQ(bytesOf(dir.file("copied")), "damaged bytes");
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0644), 0);
    EXPECT_FALSE(detail::copyWholeFile(dir.file("pipe"), dir.file("from-pipe")));
    // Covers the copies that failed as well as those that worked: none may leave a temporary file
    // behind.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
}
