// "prefs.cfg": the exact bytes, the round trip, damaged files, failed writes
// and the data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include <sys/stat.h>
#include <unistd.h>

#include "frame/app.h"
#include "frame/prefs.h"
#include "frame/save_reports.h"
#include "platform/platform.h"
#include "platform/test_api.h"
#include "tests/support/frame_support.h"

namespace {

using frametest::prefsBytes;
using frametest::readFile;
using frametest::writeFile;

const std::string defaultBytes("\x20\x03\x00\x00\x58\x02\x00\x00\x10\x00\x00\x00\x00\x00\x00\x02\x00\x00\x00"
                               "\x03\x00\x00\x00\x00\x00\x00\x00",
                               27);

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override { start(frametest::headlessOptions()); }

    void start(const plat::test::Options& options) {
        plat::test::configure(options);
        resetSaveReports();
        base = frametest::makeTempFolder("prefs");
        frametest::useDataFolderBase(base);
    }

    std::string folder() const { return base + "Pinemoor/Zunda's Wordhive/"; }
    std::string prefsFile() const { return folder() + "prefs.cfg"; }

    void storePrefs(const std::string& bytes) {
        std::filesystem::create_directories(folder());
        writeFile(prefsFile(), bytes);
    }

    std::string base;
};

struct Values {
    int32_t width, height, depth;
    int windowed, displayDriver, audioDriver;
    int32_t music, sound, lastPlayer;
};

void expectPrefs(const Values& v, const std::string& label) {
    SCOPED_TRACE(label);
    ASSERT_TRUE(prefs);
    EXPECT_EQ(prefs->width, v.width);
    EXPECT_EQ(prefs->height, v.height);
    EXPECT_EQ(prefs->depth, v.depth);
    EXPECT_EQ(prefs->windowed, v.windowed);
    EXPECT_EQ(prefs->displayDriver, v.displayDriver);
    EXPECT_EQ(prefs->audioDriver, v.audioDriver);
    EXPECT_EQ(prefs->musicVolume, v.music);
    EXPECT_EQ(prefs->soundVolume, v.sound);
    EXPECT_EQ(prefs->lastPlayerIndex, v.lastPlayer);
    EXPECT_EQ(prefs->displayDriverChanged, 0);
    EXPECT_EQ(prefs->audioDriverChanged, 0);
    EXPECT_EQ(prefs->gfxModeChanged, 0);
}

const Values defaults{800, 600, 16, 0, 0, 0, 2, 3, 0};

TEST_F(PrefsTest, MissingFileCreatesTheFoldersAndTheDefaultBytes) {
    loadPrefs();
    expectPrefs(defaults, "defaults in memory");
    EXPECT_TRUE(frametest::folderExists(folder()));
    EXPECT_EQ(readFile(prefsFile()), defaultBytes);
    EXPECT_TRUE(plat::test::messageBoxes().empty());
}

TEST_F(PrefsTest, DefaultAudioDriverFollowsTheSystemName) {
    const struct {
        const char* osName;
        int audioDriver;
    } cases[] = {
        {"Windows Vista", 2},
        {"WINDOWS VISTA", 2},
        {"Windows XP", 0},
        {"Windows Vista SP2", 0},
        {"Linux 6.1.0", 0},
    };
    for (const auto& c : cases) {
        auto options = frametest::headlessOptions();
        options.osName = c.osName;
        start(options);
        loadPrefs();
        EXPECT_EQ(prefs->audioDriver, c.audioDriver) << c.osName;
        EXPECT_EQ(readFile(prefsFile())[14], static_cast<char>(c.audioDriver)) << c.osName;
    }
}

TEST_F(PrefsTest, DefaultsReplaceTheRecordAndWriteNothing) {
    loadPrefs();
    const auto before = prefs;
    prefs->musicVolume = 0;
    prefs->gfxModeChanged = 1;
    defaultPrefs();
    EXPECT_NE(prefs, before) << "other Parts must see a new record";
    expectPrefs(defaults, "after defaultPrefs");
    EXPECT_EQ(readFile(prefsFile()), defaultBytes);
}

TEST_F(PrefsTest, SavedValuesReadBackUnchanged) {
    const Values cases[] = {
        {1024, 768, 32, 1, 1, 2, 0, 1, 7},
        {640, 480, 16, 0, 0, 1, 3, 0, 0},
        {1280, 1024, 32, 1, 1, 0, 1, 2, 123456},
        {800, 600, 16, 1, 0, 2, 2, 3, -1},
    };
    for (const Values& v : cases) {
        prefs = std::make_shared<pref>();
        *prefs = pref{v.width, v.height, v.depth, v.windowed, v.displayDriver, v.audioDriver, 1, 1,
                      v.music, v.sound, v.lastPlayer, 1};
        savePrefs();
        EXPECT_EQ(readFile(prefsFile()), prefsBytes(v.width, v.height, v.depth, v.windowed, v.displayDriver,
                                                     v.audioDriver, v.music, v.sound, v.lastPlayer));
        prefs = std::make_shared<pref>();
        loadPrefs();
        expectPrefs(v, std::to_string(v.width) + "x" + std::to_string(v.height));
    }
    EXPECT_TRUE(plat::test::messageBoxes().empty());
}

// Values outside their ranges take their defaults, one field at a time; a file
// that ends early keeps the defaults of the fields it lacks.
TEST_F(PrefsTest, DamagedFilesGiveSafeValues) {
    const std::string good = prefsBytes(1024, 768, 32, 1, 1, 2, 1, 0, 4);
    const struct {
        const char* label;
        std::string bytes;
        Values expected;
    } cases[] = {
        {"empty file", "", defaults},
        {"one byte", std::string(1, '\x7f'), defaults},
        {"size only", good.substr(0, 8), {1024, 768, 16, 0, 0, 0, 2, 3, 0}},
        {"half an integer", good.substr(0, 6), defaults},
        {"up to the drivers", good.substr(0, 15), {1024, 768, 32, 1, 1, 2, 2, 3, 0}},
        {"one byte short", good.substr(0, 26), {1024, 768, 32, 1, 1, 2, 1, 0, 0}},
        {"longer file", good + "trailing", {1024, 768, 32, 1, 1, 2, 1, 0, 4}},
        {"zero size", prefsBytes(0, 0, 32, 1, 1, 2, 1, 0, 4), {800, 600, 32, 1, 1, 2, 1, 0, 4}},
        {"size not offered", prefsBytes(1600, 1200, 32, 1, 1, 2, 1, 0, 4), {800, 600, 32, 1, 1, 2, 1, 0, 4}},
        {"mixed-up size", prefsBytes(1024, 600, 32, 1, 1, 2, 1, 0, 4), {800, 600, 32, 1, 1, 2, 1, 0, 4}},
        {"negative size", prefsBytes(-1024, -768, 32, 1, 1, 2, 1, 0, 4), {800, 600, 32, 1, 1, 2, 1, 0, 4}},
        {"depth 24", prefsBytes(1024, 768, 24, 1, 1, 2, 1, 0, 4), {1024, 768, 16, 1, 1, 2, 1, 0, 4}},
        {"windowed 2", prefsBytes(1024, 768, 32, 2, 1, 2, 1, 0, 4), {1024, 768, 32, 0, 1, 2, 1, 0, 4}},
        {"display driver 2", prefsBytes(1024, 768, 32, 1, 2, 2, 1, 0, 4), {1024, 768, 32, 1, 0, 2, 1, 0, 4}},
        {"audio driver 3", prefsBytes(1024, 768, 32, 1, 1, 3, 1, 0, 4), {1024, 768, 32, 1, 1, 0, 1, 0, 4}},
        {"audio driver 255", prefsBytes(1024, 768, 32, 1, 1, 255, 1, 0, 4), {1024, 768, 32, 1, 1, 0, 1, 0, 4}},
        {"music 4", prefsBytes(1024, 768, 32, 1, 1, 2, 4, 0, 4), {1024, 768, 32, 1, 1, 2, 2, 0, 4}},
        {"sound -1", prefsBytes(1024, 768, 32, 1, 1, 2, 1, -1, 4), {1024, 768, 32, 1, 1, 2, 1, 3, 4}},
        {"all bytes 0xff", std::string(27, '\xff'), {800, 600, 16, 0, 0, 0, 2, 3, -1}},
    };
    for (const auto& c : cases) {
        storePrefs(c.bytes);
        loadPrefs();
        expectPrefs(c.expected, c.label);
        EXPECT_EQ(readFile(prefsFile()), c.bytes) << c.label << ": reading never rewrites the file";
    }
}

TEST_F(PrefsTest, OnlyResolutionsTheDisplayOffersAreKept) {
    auto options = frametest::headlessOptions();
    options.modes = {{640, 480}, {1024, 768}};
    start(options);
    const struct {
        int32_t width, height, keptWidth, keptHeight;
    } cases[] = {
        {1024, 768, 1024, 768},
        {640, 480, 640, 480},
        {800, 600, 800, 600},   // always allowed, even when not listed
        {1280, 1024, 800, 600},
        {1280, 960, 800, 600},
    };
    for (const auto& c : cases) {
        storePrefs(prefsBytes(c.width, c.height, 16, 1, 0, 0, 2, 3, 0));
        loadPrefs();
        EXPECT_EQ(prefs->width, c.keptWidth) << c.width << "x" << c.height;
        EXPECT_EQ(prefs->height, c.keptHeight) << c.width << "x" << c.height;
    }
}

TEST_F(PrefsTest, DamagedFixturesFromTheFuzzerLoadSafely) {
    const std::filesystem::path fixtures = std::filesystem::path(WORDHIVE_SOURCE_DIR) / "tests/fixtures/prefs";
    int seen = 0;
    for (const auto& entry : std::filesystem::directory_iterator(fixtures)) {
        storePrefs(readFile(entry.path().string()));
        loadPrefs();
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_TRUE(prefs->width == 800 || prefs->width == 640 || prefs->width == 1024 || prefs->width == 1280);
        EXPECT_TRUE(prefs->depth == 16 || prefs->depth == 32);
        EXPECT_TRUE(prefs->musicVolume >= 0 && prefs->musicVolume <= 3);
        ++seen;
    }
    EXPECT_GT(seen, 0);
}

// Random and mutated files: loading never fails, and whatever it keeps is in
// range and survives a save and a reload unchanged.
TEST_F(PrefsTest, FuzzedFilesLoadInRangeAndRoundTrip) {
    std::mt19937 random(20240611);
    const std::string good = prefsBytes(1280, 960, 32, 1, 1, 2, 1, 0, 3);
    for (int round = 0; round < 600; ++round) {
        std::string bytes;
        if (round % 2 == 0) {
            bytes.resize(random() % 40);
            for (char& b : bytes) b = static_cast<char>(random());
        } else {
            bytes = good;
            const int flips = 1 + static_cast<int>(random() % 4);
            for (int i = 0; i < flips; ++i) bytes[random() % bytes.size()] = static_cast<char>(random());
            if (random() % 4 == 0) bytes.resize(random() % bytes.size());
        }
        storePrefs(bytes);
        loadPrefs();
        const pref loaded = *prefs;
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_TRUE((loaded.width == 800 && loaded.height == 600) ||
                    plat::displayModeExists(loaded.width, loaded.height));
        ASSERT_TRUE(loaded.depth == 16 || loaded.depth == 32);
        ASSERT_TRUE(loaded.windowed == 0 || loaded.windowed == 1);
        ASSERT_TRUE(loaded.displayDriver == 0 || loaded.displayDriver == 1);
        ASSERT_TRUE(loaded.audioDriver >= 0 && loaded.audioDriver <= 2);
        ASSERT_TRUE(loaded.musicVolume >= 0 && loaded.musicVolume <= 3);
        ASSERT_TRUE(loaded.soundVolume >= 0 && loaded.soundVolume <= 3);
        savePrefs();
        loadPrefs();
        ASSERT_EQ(prefs->width, loaded.width);
        ASSERT_EQ(prefs->height, loaded.height);
        ASSERT_EQ(prefs->audioDriver, loaded.audioDriver);
        ASSERT_EQ(prefs->lastPlayerIndex, loaded.lastPlayerIndex);
    }
    EXPECT_TRUE(plat::test::messageBoxes().empty());
}

// The file is written aside and renamed over the old one, so a crash while
// writing never leaves a half-written file: the old file is a different one.
TEST_F(PrefsTest, SavingReplacesTheOldFileWhole) {
    storePrefs(std::string(64, 'x'));
    struct stat before {};
    ASSERT_EQ(::stat(prefsFile().c_str(), &before), 0);
    defaultPrefs();
    savePrefs();
    EXPECT_EQ(readFile(prefsFile()), defaultBytes);
    struct stat after {};
    ASSERT_EQ(::stat(prefsFile().c_str(), &after), 0);
    EXPECT_NE(before.st_ino, after.st_ino) << "written in place";
    // Nothing is left beside it.
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder())) {
        EXPECT_EQ(entry.path().filename(), "prefs.cfg");
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

// A file that cannot be written says so once per failure streak: the front
// end saves at every layout, and a box each time would bury the player.
TEST_F(PrefsTest, UnwritableFileShowsTheMessageOncePerFailureStreak) {
    // A folder where the file should be: it can be neither read nor replaced.
    std::filesystem::create_directories(prefsFile());
    loadPrefs();
    expectPrefs(defaults, "unreadable file gives the defaults");
    EXPECT_EQ(plat::test::messageBoxes(), std::vector<std::string>{"Unable to save config!"});
    prefs->musicVolume = 1;
    for (int i = 0; i < 20; ++i) savePrefs();
    EXPECT_EQ(plat::test::messageBoxes().size(), 1u) << "one message for the whole streak";
    EXPECT_EQ(prefs->musicVolume, 1);
    EXPECT_TRUE(frametest::folderExists(prefsFile()));

    // A success ends the streak; the next failure is a new one.
    std::filesystem::remove(prefsFile());
    savePrefs();
    EXPECT_EQ(readFile(prefsFile()).size(), 27u);
    EXPECT_EQ(plat::test::messageBoxes().size(), 1u);
    std::filesystem::remove(prefsFile());
    std::filesystem::create_directories(prefsFile());
    savePrefs();
    savePrefs();
    EXPECT_EQ(plat::test::messageBoxes().size(), 2u);
}

// Only the 27 bytes the file holds are read, whatever its size; a pipe or a
// folder under the name is never read nor waited on.
TEST_F(PrefsTest, OnlyTheFirstBytesOfARegularFileAreRead) {
    const std::string stored = prefsBytes(1024, 768, 32, 1, 1, 2, 1, 0, 4);
    storePrefs(stored);
    // A 1 GiB file (sparse: it takes no room) whose first bytes are good.
    ASSERT_EQ(::truncate(prefsFile().c_str(), off_t{1} << 30), 0);
    loadPrefs();
    expectPrefs({1024, 768, 32, 1, 1, 2, 1, 0, 4}, "huge file");

    std::filesystem::remove(prefsFile());
    ASSERT_EQ(::mkfifo(prefsFile().c_str(), 0644), 0);
    loadPrefs();   // would wait for a writer forever if the pipe were opened for reading
    expectPrefs(defaults, "a pipe is no file");
    EXPECT_EQ(readFile(prefsFile()), defaultBytes) << "the defaults take the pipe's place";
}

TEST_F(PrefsTest, DataFolderCreationCases) {
    // Parent missing: "Pinemoor" cannot be made, nothing is reported, and the
    // write that follows fails with the message.
    frametest::useDataFolderBase(base + "missing/");
    ensureDataFolder();
    EXPECT_FALSE(frametest::folderExists(base + "missing"));
    savePrefs();
    EXPECT_EQ(plat::test::messageBoxes().size(), 1u);

    // Base is a regular file: the same.
    writeFile(base + "plain-file", "x");
    frametest::useDataFolderBase(base + "plain-file/");
    EXPECT_NO_THROW(ensureDataFolder());

    // "Pinemoor" in place but the game's folder cannot be made: a runtime error.
    std::filesystem::create_directories(base + "blocked/Pinemoor");
    writeFile(base + "blocked/Pinemoor/Zunda's Wordhive", "not a folder");
    frametest::useDataFolderBase(base + "blocked/");
    try {
        ensureDataFolder();
        ADD_FAILURE() << "expected a runtime error";
    } catch (const plat::RuntimeError& error) {
        EXPECT_EQ(error.message, "couldn't create data folder!");
    }

    // Both made when the base exists; an existing folder is left alone.
    frametest::useDataFolderBase(base);
    ensureDataFolder();
    EXPECT_TRUE(frametest::folderExists(folder()));
    writeFile(folder() + "play.cfg", "keep");
    ensureDataFolder();
    EXPECT_EQ(readFile(folder() + "play.cfg"), "keep");
}

}  // namespace
