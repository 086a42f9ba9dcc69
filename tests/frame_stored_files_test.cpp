// The real program started on hostile and unlucky stored files in a fresh
// data folder. For each: it reaches its first screen within a bounded time,
// and either every good player survives in "play.cfg" or the damaged original
// is kept in "play.cfg.damaged". Kills during saves never leave a broken file
// nor, after the next start, a temporary one. Read-only files and folders, a
// full disk and a data folder that cannot be made cost one message per file
// and the program plays on.
#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <thread>

#include "frame/app.h"
#include "frame/prefs.h"
#include "frontend/players.h"
#include "platform/test_api.h"
#include "tests/support/frame_support.h"
#include "tests/support/player_fixture.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using frametest::writeFile;

// Reading a pipe would wait for a writer: only regular files are read here too.
std::string readFile(const std::string& path) {
    return fs::is_regular_file(path) ? frametest::readFile(path) : "(not a regular file)";
}
using player_fixture::Record;
using player_fixture::recordBytes;

// Normal runs take well under a second; a start that waits on a pipe or
// hashes a thousand passwords would take minutes.
constexpr double boundSeconds = 20;
// The loading screen presents 61 frames; later ones are the first screen's.
constexpr int loadingFrames = 61;
const char* const damagedBox = "Player file damaged: a copy was kept as play.cfg.damaged";
const char* const prefsBox = "Unable to save config!";
const char* const playersBox = "Unable to save players!";

std::string joinRecords(const std::vector<Record>& records) {
    std::string bytes;
    for (const Record& record : records) bytes += recordBytes(record);
    return bytes;
}

const std::vector<Record>& goodPlayers() {
    static const std::vector<Record> records = {
        {"ANNA", "", "01 JAN 2024", 1, 2, 0, 1},
        {"BEN 2", "", "NEVER", 3, 3, 1, 1},
        {"CARL", "", "28 FEB 2023", 0, 0, 1, 0},
    };
    return records;
}

// Where each of a record's seven fields starts, and where the record ends.
std::vector<size_t> fieldStarts(const Record& record) {
    std::vector<size_t> starts = {0};
    for (const std::string* text : {&record.name, &record.password, &record.lastPlayed})
        starts.push_back(starts.back() + 4 * (text->size() + 1));
    for (size_t bytes : {4, 4, 1, 1}) starts.push_back(starts.back() + bytes);
    return starts;
}

const char* const fieldNames[] = {"Name", "Password", "LastPlayed", "Music", "Sound", "AutoPause", "GameHints"};

const char* const closeTwice = "@f 70 close\n@f 110 close\n";
const char* const createAndClose = "@f 70 text \"ADA\"\n@f 80 key 13\n@f 140 close\n@f 180 close\n";

// The program on the data folder under appData, following the script, with
// its script and frame log in scratch.
testsupport::ProgramRun runOn(const std::string& appData, const std::string& script, const std::string& scratch,
                              bool unprivileged = false) {
    writeFile(scratch + "/script.txt", script);
    testsupport::ProgramOptions options;
    options.env = {{"WORDHIVE_APPDATA", appData},
                   {"WORDHIVE_INPUT_SCRIPT", scratch + "/script.txt"},
                   {"WORDHIVE_FRAME_LOG", scratch + "/frames.log"},
                   {"WORDHIVE_MAX_FRAMES", "400"}};
    options.unprivileged = unprivileged;
    options.timeoutSeconds = 90;
    return testsupport::runProgram(options);
}

// A data folder under a fresh temporary folder, and runs of the program on it.
class DataFolder {
public:
    DataFolder() { fs::create_directories(folder()); }
    std::string appData() const { return dir.path(); }
    std::string folder() const { return dir.path() + "/Pinemoor/Zunda's Wordhive/"; }
    std::string file(const std::string& name) const { return folder() + name; }

    // By default runs to the first screen, then asks to close twice (the main
    // menu asks first; closing then saves the players and ends with status 0).
    testsupport::ProgramRun run(const std::string& script = closeTwice, bool unprivileged = false) const {
        return runOn(appData(), script, dir.path(), unprivileged);
    }
    long framesPresented() const {
        const std::string log = readFile(dir.file("frames.log"));
        return std::count(log.begin(), log.end(), '\n');
    }

    // Names in the folder that an interrupted save would leave.
    std::vector<std::string> temporaries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder())) {
            const std::string name = entry.path().filename().string();
            if (name.find(".tmp-") != std::string::npos) names.push_back(name);
        }
        return names;
    }

    testsupport::TempDir dir;
};

void expectFirstScreenInTime(const testsupport::ProgramRun& run, const DataFolder& data) {
    EXPECT_FALSE(run.timedOut) << "no first screen within the time limit";
    EXPECT_LT(run.seconds, boundSeconds);
    EXPECT_TRUE(run.status == 0 || run.status == 3) << "status " << run.status << "\n" << run.stderrText;
    EXPECT_GT(data.framesPresented(), loadingFrames);
}

// ---- the table of stored files ----

struct StoredCase {
    std::string name;
    std::function<void(const DataFolder&)> lay;   // puts the files in place
    std::vector<Record> survivors;                // "play.cfg" afterwards holds exactly these
    bool damaged = false;                         // "play.cfg.damaged" holds the original
    std::vector<std::string> boxes;               // the message boxes, in order
    std::function<void(const DataFolder&)> check; // anything more to check
    bool knownPlayers = true;                     // false: check() looks at the players
};

std::function<void(const DataFolder&)> playersFileOf(const std::string& bytes) {
    return [bytes](const DataFolder& data) { writeFile(data.file("play.cfg"), bytes); };
}

std::vector<StoredCase> storedCases() {
    const auto& good = goodPlayers();
    const std::string all = joinRecords(good);
    std::vector<StoredCase> cases;
    cases.push_back({"NoFiles", [](const DataFolder&) {}, {}, false, {}, {}});
    cases.push_back({"Empty", playersFileOf(""), {}, false, {}, {}});
    cases.push_back({"Intact", playersFileOf(all), good, false, {}, {}});

    // Cut at every record boundary (a shorter list, intact) and at every
    // field boundary and inside a number (damaged).
    size_t recordStart = 0;
    for (size_t r = 0; r < good.size(); ++r) {
        const std::vector<Record> before(good.begin(), good.begin() + static_cast<long>(r));
        const std::vector<size_t> starts = fieldStarts(good[r]);
        if (r > 0) cases.push_back({"CutAfterRecord" + std::to_string(r), playersFileOf(all.substr(0, recordStart)),
                                    before, false, {}, {}});
        for (size_t f = 1; f < 7; ++f) {
            cases.push_back({"CutInRecord" + std::to_string(r) + "After" + fieldNames[f - 1],
                             playersFileOf(all.substr(0, recordStart + starts[f])), before, true, {damagedBox}, {}});
        }
        cases.push_back({"CutInRecord" + std::to_string(r) + "InsideAName",
                         playersFileOf(all.substr(0, recordStart + 2)), before, true, {damagedBox}, {}});
        recordStart += starts.back();
    }

    // A flipped byte in each field of the middle record: a text field is then
    // damage, a setting out of range takes its default.
    const std::vector<size_t> middle = fieldStarts(good[1]);
    const size_t middleStart = recordBytes(good[0]).size();
    for (size_t f = 0; f < 7; ++f) {
        std::string bytes = all;
        const bool text = f < 3;
        const size_t at = middleStart + middle[f] + (f < 5 ? 3 : 0);   // a number's top byte
        bytes[at] = static_cast<char>(bytes[at] ^ 0x80);
        std::vector<Record> survivors = good;
        if (text) survivors.erase(survivors.begin() + 1, survivors.end());
        Record& ben = survivors.size() > 1 ? survivors[1] : survivors[0];
        if (f == 3) ben.musicVolume = 2;
        if (f == 4) ben.soundVolume = 3;
        if (f == 5) ben.autoPause = 1;
        if (f == 6) ben.gameHints = 1;
        cases.push_back({std::string("FlippedByteIn") + fieldNames[f], playersFileOf(bytes), survivors, text,
                         text ? std::vector<std::string>{damagedBox} : std::vector<std::string>{}, {}});
    }

    const struct {
        const char* label;
        std::string name;
    } names[] = {{"LowerCase", "ben"}, {"ControlByte", "ANNA\x01"}, {"TooLong", "ELEVENCHARS"}, {"HighByte", "A\xC4"}};
    for (const auto& n : names) {
        std::vector<Record> records = good;
        records[1].name = n.name;
        cases.push_back({std::string("NameOutsideTheRules") + n.label, playersFileOf(joinRecords(records)), {good[0]},
                         true, {damagedBox}, {}});
    }

    cases.push_back({"PlayersFileIsAPipe",
                     [](const DataFolder& data) { ASSERT_EQ(::mkfifo(data.file("play.cfg").c_str(), 0644), 0); },
                     {}, false, {}, {}});
    cases.push_back({"PlayersFileIsAFolder",
                     [](const DataFolder& data) { fs::create_directory(data.file("play.cfg")); },
                     {}, false, {playersBox},
                     [](const DataFolder& data) { EXPECT_TRUE(fs::is_directory(data.file("play.cfg"))); }});
    // Good records, then a hole up to 64 MiB (it takes no room): beyond 1 MiB
    // the file is damaged, the records in front survive.
    cases.push_back({"HugePlayersFile",
                     [all](const DataFolder& data) {
                         writeFile(data.file("play.cfg"), all);
                         ASSERT_EQ(::truncate(data.file("play.cfg").c_str(), off_t{64} << 20), 0);
                     },
                     good, true, {damagedBox}, {}});
    cases.push_back({"PrefsFileIsAPipe",
                     [all](const DataFolder& data) {
                         ASSERT_EQ(::mkfifo(data.file("prefs.cfg").c_str(), 0644), 0);
                         writeFile(data.file("play.cfg"), all);
                     },
                     good, false, {},
                     [](const DataFolder& data) { EXPECT_EQ(readFile(data.file("prefs.cfg")).size(), 27u); }});
    cases.push_back({"PrefsFileIsAFolder",
                     [all](const DataFolder& data) {
                         fs::create_directory(data.file("prefs.cfg"));
                         writeFile(data.file("play.cfg"), all);
                     },
                     good, false, {prefsBox}, {}});
    cases.push_back({"HugePrefsFile",
                     [all](const DataFolder& data) {
                         writeFile(data.file("prefs.cfg"), frametest::prefsBytes(1024, 768, 16, 1, 0, 0, 1, 1, 2));
                         ASSERT_EQ(::truncate(data.file("prefs.cfg").c_str(), off_t{1} << 30), 0);
                         writeFile(data.file("play.cfg"), all);
                     },
                     good, false, {},
                     [](const DataFolder& data) {
                         EXPECT_EQ(readFile(data.file("prefs.cfg")),
                                   frametest::prefsBytes(1024, 768, 16, 1, 0, 0, 1, 1, 2));
                     }});
    cases.push_back({"ThousandOlderPasswords",
                     [](const DataFolder& data) {
                         std::vector<Record> records;
                         for (int i = 0; i < 1000; ++i) records.push_back({"P" + std::to_string(i), "PW" + std::to_string(i)});
                         writeFile(data.file("play.cfg"), joinRecords(records));
                     },
                     {}, false, {},
                     [](const DataFolder& data) {
                         // Saved at once with a few hashed; the rest wait for later starts.
                         const std::string bytes = readFile(data.file("play.cfg"));
                         std::string dollar;
                         frametest::appendInt(dollar, '$' * passwordFactor);
                         size_t records = 0;
                         for (size_t at = bytes.find(dollar); at != std::string::npos; at = bytes.find(dollar, at + 4))
                             ++records;
                         EXPECT_EQ(records, 2u * 4u) << "two dollar signs in each hashed record";
                         std::string last;
                         player_fixture::appendString(last, "P999", nameFactor);
                         EXPECT_NE(bytes.find(last), std::string::npos) << "every player kept";
                     },
                     false});
    return cases;
}

class StoredFiles : public ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredFiles, FirstScreenInTimeAndNoPlayerLost) {
    const StoredCase& c = GetParam();
    DataFolder data;
    c.lay(data);
    const std::string original = readFile(data.file("play.cfg"));
    const testsupport::ProgramRun run = data.run();
    expectFirstScreenInTime(run, data);
    EXPECT_EQ(testsupport::messageBoxes(run), c.boxes);
    if (c.knownPlayers && !fs::is_directory(data.file("play.cfg"))) {
        EXPECT_EQ(readFile(data.file("play.cfg")), joinRecords(c.survivors)) << "the players saved at the end";
    }
    if (c.damaged) {
        ASSERT_TRUE(fs::is_regular_file(data.file("play.cfg.damaged")));
        EXPECT_TRUE(readFile(data.file("play.cfg.damaged")) == original) << "the damaged original, whole";
    } else {
        EXPECT_FALSE(fs::exists(data.file("play.cfg.damaged")));
    }
    EXPECT_EQ(data.temporaries(), std::vector<std::string>{});
    if (c.check) c.check(data);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredFiles, ::testing::ValuesIn(storedCases()),
                         [](const ::testing::TestParamInfo<StoredCase>& info) { return info.param.name; });

// ---- kills during saves ----

// A child saves two different player lists (and the preferences) over and
// over until it is killed at a random moment. The files are always one whole
// version or the other; the next start removes the temporary files left.
TEST(StoredFilesKilled, KillsDuringSavesLeaveWholeFilesAndTheNextStartCleansUp) {
    DataFolder data;
    plat::test::configure(frametest::headlessOptions());
    frametest::useDataFolderBase(data.appData() + "/");
    defaultPrefs();
    savePrefs();
    const std::string record = makePasswordRecord("PW");
    std::vector<Record> lists[2];
    for (int i = 0; i < 1500; ++i) {
        lists[0].push_back({"A" + std::to_string(i), record, "01 JAN 2024"});
        lists[1].push_back({"B" + std::to_string(i), "", "NEVER", 1, 1, 0, 0});
    }
    const std::string versions[2] = {joinRecords(lists[0]), joinRecords(lists[1])};
    std::vector<std::shared_ptr<playerData>> loaded[2];
    for (int v = 0; v < 2; ++v) {
        writeFile(data.file("play.cfg"), versions[v]);
        loadPlayers();
        loaded[v] = players;
    }
    std::mt19937 random(7177);
    // At least 40 kills, and more until one has landed inside a save (with a
    // sanitizer most of a round goes to building the bytes, not writing them).
    int rounds = 0;
    for (; rounds < 400 && (rounds < 40 || data.temporaries().empty()); ++rounds) {
        SCOPED_TRACE("kill " + std::to_string(rounds));
        // The kill falls within the child's second to fourth round of saves,
        // however slow a round is on this machine or build.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        std::fflush(nullptr);
        const auto forked = std::chrono::steady_clock::now();
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(ready[0]);
            for (int n = 0;; ++n) {
                players = loaded[n % 2];
                savePlayers();
                prefs->musicVolume = n % 4;
                savePrefs();
                if (n == 0 && ::write(ready[1], "1", 1) != 1) ::_exit(1);
            }
        }
        ::close(ready[1]);
        char signal = 0;
        ASSERT_EQ(::read(ready[0], &signal, 1), 1) << "the saving child ended early";
        ::close(ready[0]);
        const auto oneRound =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - forked);
        std::this_thread::sleep_for(oneRound * static_cast<int64_t>(random() % 3000) / 1000);
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        const std::string bytes = readFile(data.file("play.cfg"));
        ASSERT_TRUE(bytes == versions[0] || bytes == versions[1]) << "a broken player file of " << bytes.size();
        const std::string prefsBytes = readFile(data.file("prefs.cfg"));
        ASSERT_EQ(prefsBytes.size(), 27u);
        EXPECT_LE(static_cast<uint8_t>(prefsBytes[15]), 3);
    }
    const size_t leftBehind = data.temporaries().size();
    EXPECT_GT(leftBehind, 0u) << "no kill landed inside a save";
    const testsupport::ProgramRun run = data.run("");
    expectFirstScreenInTime(run, data);
    EXPECT_EQ(data.temporaries(), std::vector<std::string>{});
    const std::string bytes = readFile(data.file("play.cfg"));
    EXPECT_TRUE(bytes == versions[0] || bytes == versions[1]);
    std::printf("%zu temporary files left by %d kills, none after the next start\n", leftBehind, rounds);
}

// ---- files and folders that refuse writes ----

// Run as an unprivileged user, so the permission bits hold.
class RefusedWrites : public ::testing::Test {
protected:
    void SetUp() override {
        writeFile(data.file("prefs.cfg"), storedPrefs);
        writeFile(data.file("play.cfg"), joinRecords(goodPlayers()));
        for (const std::string& path : {data.appData(), data.appData() + "/Pinemoor", data.folder(),
                                        data.file("prefs.cfg"), data.file("play.cfg")})
            testsupport::handToRunner(path);
    }
    void TearDown() override { ::chmod(data.folder().c_str(), 0755); }

    ino_t inode(const std::string& name) const {
        struct stat st {};
        ::stat(data.file(name).c_str(), &st);
        return st.st_ino;
    }

    DataFolder data;
    // A level out of range, which the start-up's save repairs when it can.
    const std::string storedPrefs = frametest::prefsBytes(800, 600, 16, 1, 0, 0, 9, 1, 0);
    const std::string repairedPrefs = frametest::prefsBytes(800, 600, 16, 1, 0, 0, 2, 1, 0);
};

TEST_F(RefusedWrites, ReadOnlyFilesAreNotReplacedAndEachSaysSoOnce) {
    ::chmod(data.file("prefs.cfg").c_str(), 0444);
    ::chmod(data.file("play.cfg").c_str(), 0444);
    const ino_t prefsInode = inode("prefs.cfg"), playersInode = inode("play.cfg");
    const testsupport::ProgramRun run = data.run(closeTwice, true);
    expectFirstScreenInTime(run, data);
    EXPECT_EQ(run.status, 0) << "closed from the quit screen";
    EXPECT_EQ(testsupport::messageBoxes(run), (std::vector<std::string>{prefsBox, playersBox}));
    EXPECT_EQ(readFile(data.file("prefs.cfg")), storedPrefs);
    EXPECT_EQ(readFile(data.file("play.cfg")), joinRecords(goodPlayers()));
    EXPECT_EQ(inode("prefs.cfg"), prefsInode);
    EXPECT_EQ(inode("play.cfg"), playersInode);
}

TEST_F(RefusedWrites, ReadOnlyFolderHasItsWritableFilesWrittenInPlace) {
    ::chmod(data.folder().c_str(), 0555);
    const ino_t prefsInode = inode("prefs.cfg"), playersInode = inode("play.cfg");
    const testsupport::ProgramRun run = data.run(closeTwice, true);
    expectFirstScreenInTime(run, data);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(testsupport::messageBoxes(run), std::vector<std::string>{});
    EXPECT_EQ(readFile(data.file("prefs.cfg")), repairedPrefs);
    EXPECT_EQ(readFile(data.file("play.cfg")), joinRecords(goodPlayers()));
    EXPECT_EQ(inode("prefs.cfg"), prefsInode);
    EXPECT_EQ(inode("play.cfg"), playersInode);
}

TEST_F(RefusedWrites, ReadOnlyFolderWithoutFilesSaysSoOncePerFile) {
    fs::remove(data.file("prefs.cfg"));
    fs::remove(data.file("play.cfg"));
    ::chmod(data.folder().c_str(), 0555);
    // No players: the first screen creates one, and that save fails too.
    const testsupport::ProgramRun run = data.run(createAndClose, true);
    expectFirstScreenInTime(run, data);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(testsupport::messageBoxes(run), (std::vector<std::string>{prefsBox, playersBox}));
    EXPECT_FALSE(fs::exists(data.file("prefs.cfg")));
    EXPECT_FALSE(fs::exists(data.file("play.cfg")));
}

// A data folder whose parent cannot be made: one box, and the game plays on
// (a player is created and used) without saving.
TEST(StoredFilesNoFolder, DataFolderThatCannotBeMadeCostsOneBoxPerFile) {
    DataFolder data;
    writeFile(data.appData() + "/a-file", "");
    const testsupport::ProgramRun run = runOn(data.appData() + "/a-file", createAndClose, data.appData());
    EXPECT_EQ(run.status, 0) << run.stderrText;
    EXPECT_EQ(testsupport::messageBoxes(run), (std::vector<std::string>{prefsBox, playersBox}));
}

// ---- a full disk ----

// A small file system of its own (in a mount namespace of a child, so it
// vanishes with it), filled up before the start.
TEST(StoredFilesFullDisk, FullDiskReplacesNothingAndSaysSoOncePerFile) {
    DataFolder outside;
    const std::string root = outside.appData() + "/disk";
    fs::create_directory(root);
    const std::string report = testsupport::runInChild([&]() -> std::string {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", root.c_str(), "tmpfs", 0, "size=256k") != 0)
            return std::string("skip: no file system of our own (") + std::strerror(errno) + ")";
        const std::string folder = root + "/Pinemoor/Zunda's Wordhive/";
        fs::create_directories(folder);
        const std::string prefsBytes = frametest::prefsBytes(800, 600, 16, 1, 0, 0, 9, 1, 0);
        const std::string playersBytes = joinRecords(goodPlayers());
        writeFile(folder + "prefs.cfg", prefsBytes);
        writeFile(folder + "play.cfg", playersBytes);
        {
            std::ofstream filler(root + "/filler", std::ios::binary);
            const std::string block(4096, 'f');
            while (filler.write(block.data(), block.size())) filler.flush();
        }
        // The script and the frame log lie outside the full disk.
        const testsupport::ProgramRun run = runOn(root, closeTwice, outside.appData());
        std::string problems;
        if (run.status != 0) problems += "status " + std::to_string(run.status) + "; ";
        if (testsupport::messageBoxes(run) != std::vector<std::string>{prefsBox, playersBox})
            problems += "boxes: " + run.stderrText + "; ";
        if (readFile(folder + "prefs.cfg") != prefsBytes) problems += "prefs.cfg changed; ";
        if (readFile(folder + "play.cfg") != playersBytes) problems += "play.cfg changed; ";
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name != "prefs.cfg" && name != "play.cfg") problems += "left behind: " + name + "; ";
        }
        return problems;
    });
    if (report.rfind("skip:", 0) == 0) GTEST_SKIP() << report;
    EXPECT_EQ(report, "");
}

}  // namespace
