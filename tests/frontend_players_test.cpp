// The player list and "play.cfg": the file's bytes, older passwords, damaged
// files, failed writes, saved-game names, and creating, choosing and deleting players.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <regex>
#include <set>

#include <sys/resource.h>

#include "frame/app.h"
#include "frame/prefs.h"
#include "frontend/menu_engine.h"
#include "frontend/player_entry.h"
#include "frontend/players.h"
#include "platform/test_api.h"
#include "tests/support/player_fixture.h"

using namespace player_fixture;

namespace {

// Concatenates the encoded records with no header, count or separator, so a test can compare a
// whole player file byte for byte or place damage at a known offset.
std::string joinRecords(const std::vector<Record>& records) {
    std::string bytes;
    for (const Record& record : records) bytes += recordBytes(record);
    return bytes;
}

// Names come out in list order, so comparing this with an expected vector checks count, order and
// content together. An empty vector means the list is empty.
std::vector<std::string> loadedNames() {
    std::vector<std::string> names;
    for (const auto& player : players) names.push_back(player->name);
    return names;
}

// Compares the seven fields that the file stores. Other player fields are absent from the file, so
// a test that cares about them has to check them itself.
void expectRecord(const playerData& player, const Record& record) {
    EXPECT_EQ(player.name, record.name);
    EXPECT_EQ(player.password, record.password);
    EXPECT_EQ(player.lastPlayed, record.lastPlayed);
    EXPECT_EQ(player.musicVolume, record.musicVolume);
    EXPECT_EQ(player.soundVolume, record.soundVolume);
    EXPECT_EQ(player.autoPause, record.autoPause);
    EXPECT_EQ(player.gameHints, record.gameHints);
}

// Appends a player through addPlayer and then overwrites the settings that addPlayer does not take
// as arguments. It changes only the list in memory: a test that needs the file must call
// savePlayers afterwards.
std::shared_ptr<playerData> addRecord(const Record& record) {
    auto player = addPlayer(record.name, record.password);
    player->lastPlayed = record.lastPlayed;
    player->musicVolume = record.musicVolume;
    player->soundVolume = record.soundVolume;
    player->autoPause = record.autoPause;
    player->gameHints = record.gameHints;
    return player;
}

// Searches the boxes gathered so far for an exact text, wherever it stands among them. Tests that
// need to know how often a message appeared compare the whole list or its size instead.
bool messageBoxShown(const std::string& text) {
    for (const auto& shown : plat::test::messageBoxes()) {
        if (shown == text) return true;
    }
    return false;
}

// Every player a load can give, whatever the file held.
void expectSoundPlayers() {
    for (const auto& player : players) {
        EXPECT_FALSE(player->name.empty());
        EXPECT_GE(player->musicVolume, 0);
        EXPECT_LE(player->musicVolume, 3);
        EXPECT_GE(player->soundVolume, 0);
        EXPECT_LE(player->soundVolume, 3);
        EXPECT_TRUE(player->autoPause == 0 || player->autoPause == 1);
        EXPECT_TRUE(player->gameHints == 0 || player->gameHints == 1);
        // The slots are pointers, and the profile and the statistics update reach through them, so
        // a loaded player needs all of them allocated even though the file stores no statistics.
        for (const auto& row : player->statistics) {
            for (const auto& slot : row) EXPECT_TRUE(slot);
        }
    }
}

// Eight upper-case hex digits. It is used with regex_match, which needs the whole name to fit, so
// a longer name containing eight such digits fails.
const std::regex saveNamePattern("[0-9A-F]{8}");

}  // namespace

TEST_F(PlayerTest, SavedFileHoldsEachRecordFieldByFieldAndReadsBack) {
    // Between them the records cover an empty and a hashed password, a real date, NEVER and an
    // empty date, both ends of the volume range 0 to 3, both flag values, and a name of ten
    // characters, the longest a load accepts.
    const std::vector<Record> records = {
        {"ANNA", "", "NEVER", 2, 3, 1, 1},
        {"BEN 2", makePasswordRecord("HONEY"), "07 MAR 2025", 0, 1, 0, 0},
        {"ZZZZZZZZZ9", "", "", 3, 0, 1, 0},
    };
    for (const Record& record : records) addRecord(record);
    savePlayers();
    // Comparing the bytes before loading pins the format itself. A round trip alone would also
    // pass if save and load shared the same wrong layout.
    EXPECT_EQ(readBytes(playersFile()), joinRecords(records));

    loadPlayers();
    // The size check is fatal because the loop below indexes players by the record number.
    ASSERT_EQ(players.size(), records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(records[i].name);
        expectRecord(*players[i], records[i]);
    }
    EXPECT_EQ(passwordMatches(players[1], "HONEY"), 1);
    EXPECT_EQ(passwordMatches(players[1], "HONEY2"), 0);
}

// Pins the layout with numbers appended one by one instead of through recordBytes. A text is one
// 32-bit number per character, the character code times that text's factor, closed by -1. The
// record here is 26 bytes: two numbers for the name, one each for the empty password and date, two
// volumes, then two single bytes for the flags.
TEST_F(PlayerTest, EmptyTextsAreTheEndMarkAlone) {
    std::string bytes;
    addRecord({"A", "", "", 1, 2, 0, 1});
    savePlayers();
    appendInt(bytes, 'A' * nameFactor);
    appendInt(bytes, -1);
    appendInt(bytes, -1);
    appendInt(bytes, -1);
    appendInt(bytes, 1);
    appendInt(bytes, 2);
    // The explicit length matters: built from the literal alone, the string would stop at the
    // leading zero byte and be empty.
    bytes += std::string("\x00\x01", 2);
    EXPECT_EQ(readBytes(playersFile()), bytes);
}

TEST_F(PlayerTest, EmptyListGivesAnEmptyFileAndNoPlayers) {
    // A file with one record is saved first, so the empty result shows that saving an empty list
    // replaces the old contents instead of leaving them.
    addRecord({"ANNA"});
    savePlayers();
    players.clear();
    savePlayers();
    EXPECT_TRUE(isFile(playersFile()));
    EXPECT_EQ(readBytes(playersFile()), "");

    loadPlayers();
    EXPECT_TRUE(players.empty());
    EXPECT_FALSE(currentPlayer);
}

TEST_F(PlayerTest, MissingFileGivesAnEmptyList) {
    // This player exists only in memory. The load has to drop both the list entry and
    // currentPlayer, or a player without a file behind it would stay selected.
    addRecord({"STALE"});
    currentPlayer = players[0];
    loadPlayers();
    EXPECT_TRUE(players.empty());
    EXPECT_FALSE(currentPlayer);
}

TEST_F(PlayerTest, RememberedIndexChoosesTheCurrentPlayer) {
    struct Case {
        int count;
        int32_t remembered;
        int expected;   // list index, -1 none
    };
    // With three players, index 2 is the last valid one and 3 is one past the end. Negative, far
    // too large and empty-list indexes must likewise select nobody instead of reading outside the
    // list.
    const Case cases[] = {{1, 0, 0}, {3, 2, 2}, {3, 3, -1}, {3, -1, -1}, {0, 0, -1}, {2, 1000, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " players, index " << c.remembered);
        std::vector<Record> records;
        for (int i = 0; i < c.count; ++i) records.push_back({"P" + std::to_string(i), "", "01 JAN 2024"});
        writeBytes(playersFile(), joinRecords(records));
        // The index has to be in the preferences before the load, because loadPlayers picks the
        // current player from it.
        prefs->lastPlayerIndex = c.remembered;
        loadPlayers();
        // The remembered number is kept as it stands, even when it selects nobody.
        EXPECT_EQ(startPlayerIndex, c.remembered);
        if (c.expected < 0) {
            EXPECT_FALSE(currentPlayer);
        } else {
            ASSERT_TRUE(currentPlayer);
            EXPECT_EQ(currentPlayer, players[c.expected]);
            // The welcome line greets the returning player.
            EXPECT_NE(findMenuItem(MenuItemId::welcome)->text.find(", P" + std::to_string(c.expected) + "!"),
                      std::string::npos);
            EXPECT_NE(findMenuItem(MenuItemId::welcome)->text.find("BACK"), std::string::npos);
        }
    }
}

// The file has no place for these fields, so a load fills them in. The values differ from those of
// a newly created player: game mode 1 instead of 2, and autoSave 0 instead of 1.
TEST_F(PlayerTest, PlayerReadFromTheFileHasTheLoadDefaults) {
    writeBytes(playersFile(), recordBytes({"ANNA"}));
    loadPlayers();
    ASSERT_EQ(players.size(), 1u);
    const playerData& p = *players[0];
    EXPECT_EQ(p.gameMode, 1);
    EXPECT_EQ(p.difficulty, 1);
    EXPECT_EQ(p.autoSave, 0);
    EXPECT_EQ(p.pointerSize, 1);
    EXPECT_EQ(p.allowProfanities, 0);
    for (int d = 0; d < 3; ++d) {
        for (int m = 0; m < 3; ++m) {
            EXPECT_EQ(p.savedGameNames[d][m], "");
            // Fatal, because the next line reads through the pointer.
            ASSERT_TRUE(p.statistics[d][m]);
            EXPECT_EQ(p.statistics[d][m]->gamesPlayed, 0);
        }
    }
}

// An older file held the password itself; the load hashes it and writes the
// file at once, so the plain text leaves the disk.
TEST_F(PlayerTest, OlderPlainPasswordIsHashedAndWrittenAtOnce) {
    // ANNA's password is stored as typed and BEN has none, which shows that an empty password
    // stays empty and is not turned into a hash.
    writeBytes(playersFile(), joinRecords({{"ANNA", "SESAME1", "02 FEB 2020", 1, 2, 0, 1}, {"BEN", ""}}));
    loadPlayers();
    ASSERT_EQ(players.size(), 2u);
    // The hashed form is taken from memory and then used as the expected value for the file, so
    // the test need not know the hash in advance.
    const std::string record = players[0]->password;
    // The leading dollar sign tells a hashed password record from a plain one.
    EXPECT_EQ(record[0], '$');
    EXPECT_EQ(passwordMatches(players[0], "SESAME1"), 1);
    EXPECT_EQ(passwordMatches(players[0], "SESAME2"), 0);
    EXPECT_EQ(players[1]->password, "");

    // No savePlayers call comes before this read, so the changed bytes can only have been written
    // by the load.
    const std::string onDisk = readBytes(playersFile());
    EXPECT_EQ(onDisk, joinRecords({{"ANNA", record, "02 FEB 2020", 1, 2, 0, 1}, {"BEN", ""}}));
    std::string plain;
    // The plain password is encoded with the password factor before the search. Looking for the
    // bare letters would prove nothing, since the file stores each character as a multiplied
    // number.
    appendString(plain, "SESAME1", passwordFactor);
    EXPECT_EQ(onDisk.find(plain), std::string::npos);

    // A second load meets a record that is already hashed and must leave it alone. Hashing it
    // again would lock the player out.
    loadPlayers();
    EXPECT_EQ(players[0]->password, record);
}

TEST_F(PlayerTest, LoadWithoutOlderPasswordsLeavesTheFileAlone) {
    // Two stray bytes follow a good record. A load that rewrote the file would drop them, so
    // finding them still there proves that nothing was written.
    const std::string bytes = recordBytes({"ANNA", makePasswordRecord("X")}) + "\x07\x07";
    writeBytes(playersFile(), bytes);
    loadPlayers();
    EXPECT_EQ(players.size(), 1u);
    EXPECT_EQ(readBytes(playersFile()), bytes);
}

// Most cases put an intact BEN record after the damage and still expect ANNA alone. Once one
// number cannot be trusted the reader has no way to find the next record start, so it stops
// instead of searching for one.
TEST_F(PlayerTest, DamagedFilesKeepThePlayersReadBeforeTheDamage) {
    const std::string a = recordBytes({"ANNA", "", "01 JAN 2024"});
    const std::string b = recordBytes({"BEN", "", "NEVER"});
    // Encodes one raw 32-bit number, so that a case can insert a value that no valid text would
    // contain.
    auto integer = [](int32_t v) {
        std::string bytes;
        appendInt(bytes, v);
        return bytes;
    };
    // The name is encoded correctly but the password uses the name's factor, so the damage appears
    // only after the reader has already accepted a name. The half-read player must not reach the
    // list.
    std::string benWrongFactor;
    appendString(benWrongFactor, "BEN", nameFactor);
    appendString(benWrongFactor, "XY", nameFactor);
    struct Case {
        const char* label;
        std::string bytes;
        std::vector<std::string> names;
    };
    // BEN's record is 54 bytes, the first 16 of them his name with its end mark. Keeping 6 bytes
    // cuts inside the second letter, and 12 keeps the three letters without the end mark. The last
    // 10 bytes are volumes and flags, so dropping 7 cuts the music volume. A file of 0xFF bytes
    // reads as -1 throughout, which means an empty first name.
    const std::vector<Case> cases = {
        {"ends inside a name", a + b.substr(0, 6), {"ANNA"}},
        {"ends before a name's end mark", a + b.substr(0, 12), {"ANNA"}},
        {"ends inside the volumes", a + b.substr(0, b.size() - 7), {"ANNA"}},
        {"ends before the last byte", a + b.substr(0, b.size() - 1), {"ANNA"}},
        {"ends on part of a number", a + "\x01\x02", {"ANNA"}},
        {"negative number in a name", a + integer(-5) + b, {"ANNA"}},
        {"most negative number", a + integer(INT32_MIN) + b, {"ANNA"}},
        {"number off the factor", a + integer('B' * nameFactor + 1) + b, {"ANNA"}},
        {"character zero", a + integer(0) + b, {"ANNA"}},
        {"character above 255", a + integer(256 * nameFactor) + b, {"ANNA"}},
        {"password with the name's factor", a + benWrongFactor + b, {"ANNA"}},
        {"empty name", a + recordBytes({""}) + b, {"ANNA"}},
        {"damage in the first record", integer(-7) + a + b, {}},
        {"a text file", "HELLO, WORLD\r\n", {}},
        {"a preferences file", std::string(27, '\0'), {}},
        {"every byte 0xFF", std::string(64, '\xFF'), {}},
        {"intact records", a + b, {"ANNA", "BEN"}},
    };
    // The cases share one file and one list. Each load must replace what the previous case left,
    // so a failure to clear the list would show up as extra names.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        writeBytes(playersFile(), c.bytes);
        loadPlayers();
        EXPECT_EQ(loadedNames(), c.names);
        expectSoundPlayers();
    }
}

TEST_F(PlayerTest, SettingsOutOfRangeTakeTheLoadDefaults) {
    // Four bad settings do not count as damage: each one is replaced by its own default, giving 2,
    // 3, 1 and 1, and reading goes on. BEN's valid zeros show that 0 is not mistaken for a missing
    // value.
    writeBytes(playersFile(), joinRecords({{"ANNA", "", "NEVER", 77, -3, 9, 200}, {"BEN", "", "NEVER", 0, 1, 0, 0}}));
    loadPlayers();
    ASSERT_EQ(players.size(), 2u);
    expectRecord(*players[0], {"ANNA", "", "NEVER", 2, 3, 1, 1});
    expectRecord(*players[1], {"BEN", "", "NEVER", 0, 1, 0, 0});
}

// Files that once troubled the reader, kept with the players each must give.
TEST_F(PlayerTest, KeptDamagedFilesLoadSafely) {
    // Keyed by file name. A new file in the folder needs an entry here, and an entry needs its
    // file: the lookup in the loop catches the first mismatch and the final count the second.
    const std::map<std::string, std::vector<std::string>> expected = {
        {"all-ff.cfg", {}},
        {"cut-in-second-date.cfg", {"ANNA"}},
        {"huge-string.cfg", {"ANNA"}},
        {"random-bytes.cfg", {}},
        {"swapped-factors.cfg", {}},
    };
    const auto folder = std::filesystem::path(WORDHIVE_SOURCE_DIR) / "tests/fixtures/players";
    std::set<std::string> seen;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string file = entry.path().filename().string();
        SCOPED_TRACE(file);
        seen.insert(file);
        // The bytes are copied into the test's own player file, so a load that writes cannot alter
        // the kept fixture.
        writeBytes(playersFile(), readBytes(entry.path().string()));
        loadPlayers();
        expectSoundPlayers();
        auto it = expected.find(file);
        ASSERT_NE(it, expected.end()) << "a kept file without its expected players";
        EXPECT_EQ(loadedNames(), it->second);
    }
    // Without this check a fixture that was deleted or renamed, or a folder that was empty, would
    // let the test pass with less tested.
    EXPECT_EQ(seen.size(), expected.size());
}

// Seeded random damage: a load never crashes or hangs, gives only sound
// players, keeps every record that lies wholly before the first damaged
// byte, and what it gives saves and reads back unchanged.
TEST_F(PlayerTest, RandomDamageNeverBreaksTheLoad) {
    const std::vector<Record> originals = {
        {"ANNA", "", "01 JAN 2024", 1, 2, 0, 1},
        {"BEN 22", makePasswordRecord("PW"), "NEVER", 3, 3, 1, 1},
        {"CLARA", "", "28 FEB 2023", 0, 0, 1, 0},
    };
    // Holds the offset just past each record, from which the loop works out how many players a
    // change at a given byte must leave untouched.
    std::vector<size_t> recordEnds;
    std::string good;
    for (const Record& record : originals) {
        good += recordBytes(record);
        recordEnds.push_back(good.size());
    }
    // Without menus a load refreshes no texts, so nothing but the player file is written.
    activeMenu.reset();
    // A fixed seed makes a failing round come back on the next run with the same standard library.
    std::mt19937 rng(424242);
    // Gives a number from 0 to n - 1. Zero is handled apart because n - 1 would wrap round to the
    // largest size_t and give a huge range.
    auto pick = [&](size_t n) { return n == 0 ? size_t{0} : std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    // Values at the borders of the reader's rules: the end mark, zero, both integer limits, valid
    // characters under each factor, the highest character 255, and 256, which is one too many.
    const int32_t edgeValues[] = {-1, 0, INT32_MIN, INT32_MAX, 'A' * nameFactor, '$' * passwordFactor,
                                   '1' * lastPlayedFactor, 255 * nameFactor, 256 * passwordFactor};
    for (int round = 0; round < 1500; ++round) {
        std::string bytes = good;
        size_t firstChange = 0;
        // The round number picks the kind of damage, so the 1500 rounds give 250 of each. Every
        // branch but the noise one records in firstChange the first byte that may differ from the
        // good file.
        switch (round % 6) {
            case 0: {   // noise of any length
                bytes.resize(pick(300));
                for (char& c : bytes) c = static_cast<char>(pick(256));
                break;
            }
            // Cuts the file short. The new length is always below the full size, so at least the
            // last record is incomplete.
            case 1: firstChange = pick(good.size()); bytes.resize(firstChange); break;
            case 2:
                firstChange = pick(good.size());
                // The mask runs from 1 to 255 and is never 0, so the byte is certain to change.
                bytes[firstChange] = static_cast<char>(bytes[firstChange] ^ (1 + pick(255)));
                break;
            case 3: {   // a whole number replaced, on a number boundary
                firstChange = pick(good.size() / 4) * 4;
                std::string value;
                appendInt(value, edgeValues[pick(std::size(edgeValues))]);
                bytes.replace(firstChange, 4, value);
                break;
            }
            case 4: {
                // The extra 1 lets the noise also land at the very end, after three intact records
                // that must then all load.
                firstChange = pick(good.size() + 1);
                std::string noise(1 + pick(12), '\0');
                for (char& c : noise) c = static_cast<char>(pick(256));
                bytes.insert(firstChange, noise);
                break;
            }
            default: {
                firstChange = pick(good.size());
                // Asking for more bytes than remain is allowed: erase stops at the end of the
                // string.
                bytes.erase(firstChange, 1 + pick(16));
                break;
            }
        }
        writeBytes(playersFile(), bytes);
        loadPlayers();
        bool ok = players.size() <= originals.size() + 40;
        // Counts the records that end at or before the first change. ANNA's record is 82 bytes: a
        // change at byte 82 or a little later leaves one intact record, while a change at byte 81
        // leaves none.
        size_t intact = 0;
        while (intact < recordEnds.size() && recordEnds[intact] <= firstChange) ++intact;
        if (round % 6 == 0) intact = 0;
        // This is a lower bound, not an exact count. Damage can fall where the result is still
        // readable, such as a changed letter or a number replaced by an equal one, and then more
        // players load.
        ok = ok && players.size() >= intact;
        for (size_t i = 0; ok && i < intact; ++i) ok = players[i]->name == originals[i].name;
        // Copies the list of pointers, which keeps the records of this load alive for comparison
        // after the next load has replaced the list.
        const auto loaded = players;
        // The save and reload run in 60 of the rounds. Since 25 leaves 1 when divided by 6,
        // successive ones step through all six kinds of damage.
        if (ok && round % 25 == 0) {
            savePlayers();
            loadPlayers();
            ok = players.size() == loaded.size();
            for (size_t i = 0; ok && i < loaded.size(); ++i) {
                ok = players[i]->name == loaded[i]->name && players[i]->password == loaded[i]->password &&
                     players[i]->lastPlayed == loaded[i]->lastPlayed;
            }
        }
        expectSoundPlayers();
        // HasFailure picks up the non-fatal checks of expectSoundPlayers, which do not change ok.
        // Stopping at the first bad round keeps a single input to study.
        if (!ok || HasFailure()) {
            // The input goes to the build folder under its round number, so it outlives the test's
            // own data and can be moved to the kept fixtures.
            const std::string keep = std::string(WORDHIVE_BINARY_DIR) + "/players-fuzz-" + std::to_string(round) + ".cfg";
            writeBytes(keep, bytes);
            FAIL() << "round " << round << ": input kept as " << keep;
        }
    }
}

// An unwritable "play.cfg" is reported once per failure streak and the
// program carries on.
TEST_F(PlayerTest, UnwritableFileShowsAMessageOnceAndKeepsThePlayers) {
    // A folder with the file's name makes every save fail, and it works even for a user whom file
    // permissions would not stop.
    std::filesystem::create_directory(playersFile());
    addRecord({"ANNA"});
    savePlayers();
    EXPECT_EQ(plat::test::messageBoxes(), std::vector<std::string>{"Unable to save players!"});
    EXPECT_EQ(loadedNames(), std::vector<std::string>{"ANNA"});
    typedName = "BEN";
    // createPlayer saves by itself, and that save fails too. It still reports success, and BEN
    // stays in the list for this run.
    EXPECT_EQ(createPlayer(), 1);
    savePlayers();
    EXPECT_EQ(loadedNames(), (std::vector<std::string>{"ANNA", "BEN"}));
    // Three saves have failed by now: the first, the one inside createPlayer, and the one just
    // above. They form one streak and give one message.
    EXPECT_EQ(plat::test::messageBoxes().size(), 1u);
    // After a save that worked, a new failure is told again.
    std::filesystem::remove(playersFile());
    // This save works and so ends the streak. The file it wrote has to be removed before the
    // folder can take its place again.
    savePlayers();
    std::filesystem::remove(playersFile());
    std::filesystem::create_directory(playersFile());
    savePlayers();
    EXPECT_EQ(plat::test::messageBoxes().size(), 2u);
}

// A name the creation screen could not have made is damage: the load stops
// before it, as it does for numbers no save writes.
TEST_F(PlayerTest, NamesOutsideTheNameRulesEndTheLoad) {
    // Accepted names use capitals, digits and spaces, even a leading space, up to ten characters.
    // The refused ones show lower case, control characters, an eleventh character, punctuation, a
    // letter outside ASCII and no characters at all.
    const struct {
        std::string name;
        bool kept;
    } cases[] = {
        {"A", true},          {"ZZZZZZZZZ9", true},   {"AB 12", true},     {" ADA", true},
        {"anna", false},      {"ANNA\x01", false},    {"ELEVENCHARS", false}, {"A-B", false},
        {"\xC4NNE", false},   {"TAB\tX", false},      {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("name \"" + c.name + "\"");
        // The name under test sits between two good records. If it is accepted all three names
        // load; if not, BEN is lost with it, which tells stopping apart from skipping.
        writeBytes(playersFile(), joinRecords({{"ANNA"}, {c.name}, {"BEN"}}));
        loadPlayers();
        const std::vector<std::string> expected =
            c.kept ? std::vector<std::string>{"ANNA", c.name, "BEN"} : std::vector<std::string>{"ANNA"};
        EXPECT_EQ(loadedNames(), expected);
    }
}

// A load that stopped early would make the next save drop every player after
// the damage: the damaged file is kept whole first, and the player told once.
TEST_F(PlayerTest, DamagedFileIsKeptWholeBeforeTheFirstSave) {
    // The lower-case name is the damage. ANNA loads, while BEN lies behind it and from here on
    // exists only in the file.
    const std::string damaged = recordBytes({"ANNA"}) + recordBytes({"bad"}) + recordBytes({"BEN"});
    const std::string damagedCopy = playersFile() + ".damaged";
    // A copy from earlier damage is already there, which shows both that the load leaves it alone
    // and that the first save replaces it.
    writeBytes(damagedCopy, "an older copy");
    writeBytes(playersFile(), damaged);
    loadPlayers();
    EXPECT_EQ(loadedNames(), std::vector<std::string>{"ANNA"});
    EXPECT_EQ(readBytes(damagedCopy), "an older copy") << "nothing is kept before a save";

    typedName = "CARL";
    createPlayer();
    // The save made by createPlayer must copy the file before writing it. In the other order BEN
    // would be gone from both files.
    EXPECT_EQ(readBytes(damagedCopy), damaged);
    EXPECT_EQ(readBytes(playersFile()), joinRecords({{"ANNA"}, {"CARL"}}));
    const std::vector<std::string> told = {"Player file damaged: a copy was kept as play.cfg.damaged"};
    EXPECT_EQ(plat::test::messageBoxes(), told);

    // A second save must not copy again, since the player file now holds only ANNA and CARL and
    // would overwrite the one complete copy.
    savePlayers();
    EXPECT_EQ(readBytes(damagedCopy), damaged);
    EXPECT_EQ(plat::test::messageBoxes(), told) << "told once";

    // An intact file keeps nothing and tells nothing.
    loadPlayers();
    savePlayers();
    EXPECT_EQ(readBytes(damagedCopy), damaged);
    EXPECT_EQ(plat::test::messageBoxes(), told);
}

// Where the copy cannot be kept, the save does not replace the file: a
// failure like any other, told once, and tried again at the next save.
TEST_F(PlayerTest, DamagedFileThatCannotBeKeptIsNotReplaced) {
    const std::string damaged = recordBytes({"ANNA"}) + "\x07\x07";
    const std::string damagedCopy = playersFile() + ".damaged";
    // A folder takes the place of the copy, and the file inside it means a plain remove cannot
    // clear it away.
    std::filesystem::create_directory(damagedCopy);
    writeBytes(damagedCopy + "/in-the-way", "");
    writeBytes(playersFile(), damaged);
    loadPlayers();
    // Both saves fail for the same reason and belong to one streak, hence a single message below.
    savePlayers();
    savePlayers();
    EXPECT_EQ(readBytes(playersFile()), damaged);
    EXPECT_EQ(plat::test::messageBoxes(), std::vector<std::string>{"Unable to save players!"});

    // With the way clear, the same call succeeds without a new load: the program still knew that
    // the file on disk was damaged and not yet copied.
    std::filesystem::remove_all(damagedCopy);
    savePlayers();
    EXPECT_EQ(readBytes(damagedCopy), damaged);
    EXPECT_EQ(readBytes(playersFile()), recordBytes({"ANNA"}));
    EXPECT_EQ(plat::test::messageBoxes().back(), "Player file damaged: a copy was kept as play.cfg.damaged");
}

// Beyond 1 MiB the file is damaged: the records wholly inside the first MiB
// load, and the file is kept whole before the next save.
TEST_F(PlayerTest, FileBeyondOneMebibyteIsDamaged) {
    // Hashed once and shared by all the records. Hashing is slow, and the loop makes many records.
    const std::string record = makePasswordRecord("PW");
    std::string bytes;
    size_t inside = 0;
    // Goes on until the file is more than 5000 bytes past the limit, so that whole records lie
    // beyond it as well as the one crossing it.
    for (int i = 0; bytes.size() <= (size_t{1} << 20) + 5000; ++i) {
        bytes += recordBytes({"P" + std::to_string(i), record, "01 JAN 2024"});
        // After a record is added, i + 1 records are present. A record ending exactly on byte
        // 1048576 still counts as inside.
        if (bytes.size() <= (size_t{1} << 20)) inside = static_cast<size_t>(i) + 1;
    }
    writeBytes(playersFile(), bytes);
    loadPlayers();
    EXPECT_EQ(players.size(), inside);
    savePlayers();
    // The copy holds the part beyond the limit too, so keeping the file must not go through the
    // same capped read as loading.
    EXPECT_EQ(readBytes(playersFile() + ".damaged"), bytes);
    EXPECT_EQ(plat::test::messageBoxes().size(), 1u);
}

// Each older-form password costs a slow hash, so one load converts only a
// few (and saves them at once); the rest wait for later loads, and still
// open their profiles meanwhile.
TEST_F(PlayerTest, OlderPasswordsAreConvertedAFewPerLoad) {
    std::vector<Record> records;
    for (int i = 0; i < 10; ++i) records.push_back({"P" + std::to_string(i), "OLD" + std::to_string(i)});
    writeBytes(playersFile(), joinRecords(records));
    // Counts the passwords already in hashed form. An empty password is harmless here, because
    // index 0 of an empty string gives the terminating zero.
    auto converted = [] {
        size_t n = 0;
        for (const auto& player : players) n += player->password[0] == '$';
        return n;
    };
    for (size_t load = 1; load <= 3; ++load) {
        SCOPED_TRACE("load " + std::to_string(load));
        loadPlayers();
        ASSERT_EQ(players.size(), records.size());
        // Four passwords are converted per load, so the ten are done in steps of 4, 8 and 10. Each
        // load has to save its share, or the next one would start again from the same four.
        EXPECT_EQ(converted(), std::min<size_t>(4 * load, records.size()));
        // P9 waits longest for its conversion but has to be in the list from the first load on.
        EXPECT_EQ(loadedNames()[9], "P9");
    }
    loadPlayers();
    EXPECT_EQ(converted(), records.size());
    const std::string onDisk = readBytes(playersFile());
    for (const Record& record : records) {
        std::string plain;
        appendString(plain, record.password, passwordFactor);
        EXPECT_EQ(onDisk.find(plain), std::string::npos) << record.password << " is still on disk";
    }

    // A password left in the older form still opens its profile.
    records.back().password = "LAST";
    // All ten passwords are in plain form again. One load converts the first four, so the last
    // player is sure to be left with a plain one.
    writeBytes(playersFile(), joinRecords(records));
    loadPlayers();
    EXPECT_EQ(players[9]->password, "LAST");
    EXPECT_EQ(passwordMatches(players[9], "LASTX"), 0);
    EXPECT_EQ(passwordMatches(players[9], "LAST"), 1);
    EXPECT_EQ(plat::test::messageBoxes().size(), 0u);
}

// A write that fails part way leaves the old file whole.
TEST_F(PlayerTest, FailedWriteKeepsTheOldFile) {
    addRecord({"ANNA"});
    savePlayers();
    const std::string before = readBytes(playersFile());
    const std::string record = makePasswordRecord("PW");
    for (int i = 0; i < 40; ++i) addRecord({"PLAYER" + std::to_string(i), record});

    struct rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    // By default this signal ends the process when a write passes the size limit. Ignored, it lets
    // the write return an error, which is what the save has to handle.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Only the soft limit is lowered. The hard limit stays, so the old value can be set again
    // without special rights.
    small.rlim_cur = 512;
    setrlimit(RLIMIT_FSIZE, &small);
    savePlayers();
    // The limit holds for the whole process, so it is lifted before the checks and before anything
    // else writes a file.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_TRUE(messageBoxShown("Unable to save players!"));
    EXPECT_EQ(readBytes(playersFile()), before);
    for (const auto& entry : std::filesystem::directory_iterator(dataFolderOnDisk())) {
        // A failed save must also clear away its temporary file, or repeated failures would fill
        // the data folder.
        EXPECT_EQ(entry.path().filename().string().find("play.cfg.tmp"), std::string::npos);
    }
}

TEST_F(PlayerTest, CreatedPlayerHasNewPlayerSettingsAndIsSaved) {
    // ANNA is never saved by the test itself. Her record in the file at the end shows that
    // creating a player writes the whole list, not just the new entry.
    addRecord({"ANNA"});
    typedName = "BEN";
    EXPECT_EQ(createPlayer(), 1);
    ASSERT_EQ(players.size(), 2u);
    const auto& ben = players[1];
    EXPECT_EQ(currentPlayer, ben);
    EXPECT_EQ(ben->name, "BEN");
    EXPECT_EQ(ben->password, "");
    EXPECT_EQ(ben->lastPlayed, "NEVER");
    EXPECT_EQ(ben->musicVolume, 2);
    EXPECT_EQ(ben->soundVolume, 3);
    EXPECT_EQ(ben->autoPause, 1);
    EXPECT_EQ(ben->autoSave, 1);
    EXPECT_EQ(ben->pointerSize, 1);
    EXPECT_EQ(ben->gameHints, 1);
    EXPECT_EQ(ben->difficulty, 1);
    EXPECT_EQ(ben->gameMode, 2);
    EXPECT_EQ(activeMenu->requestedScreen, MenuScreen::mainMenu);
    EXPECT_EQ(readBytes(playersFile()), joinRecords({{"ANNA"}, {"BEN"}}));
}

TEST_F(PlayerTest, NameInUseIsRejected) {
    struct Case {
        const char* typed;
        int created;
    };
    // Names are compared without their outer spaces but with their case, so a space before or
    // after ANNA still clashes while anna does not. ANN shows that a shared beginning is no clash,
    // and an empty name is refused too.
    const Case cases[] = {{"ANNA", 0}, {"ANNA ", 0}, {" ANNA", 0}, {"ANN", 1}, {"anna", 1}, {"", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        players.clear();
        addRecord({"ANNA"});
        entryError = 0;
        typedName = c.typed;
        EXPECT_EQ(createPlayer(), c.created);
        EXPECT_EQ(players.size(), 1u + c.created);
    }
    players.clear();
    // The accepted names in the loop have written the file. It is removed so that the last check
    // can show that a refused name saves nothing.
    std::filesystem::remove(playersFile());
    addRecord({"ANNA"});
    typedName = "ANNA";
    createPlayer();
    // A refusal empties the input and raises the error flag.
    EXPECT_EQ(typedName, "");
    EXPECT_EQ(entryError, 1);
    EXPECT_FALSE(isFile(playersFile()));
}

TEST_F(PlayerTest, SaveNamesAreNewHexNamesDrawnAgainOnAClash) {
    auto anna = addRecord({"ANNA"});
    // Plants the name that the scripted draws will produce first. It belongs to another player, so
    // the clash test has to look through the whole list.
    anna->savedGameNames[1][2] = "00000001";
    // 1 draws "0", 2 draws "1": the first name clashes with ANNA's, the second is new.
    std::vector<double> script(7, 1);
    script.push_back(2);
    for (double v : {11, 12, 13, 14, 15, 16, 2, 3}) script.push_back(v);
    plat::test::setRandomScript(script);
    typedName = "BEN";
    createPlayer();
    const auto& names = players[1]->savedGameNames;
    EXPECT_EQ(names[0][0], "ABCDEF12");
    std::set<std::string> distinct;
    for (const auto& row : names) {
        for (const auto& name : row) {
            EXPECT_TRUE(std::regex_match(name, saveNamePattern)) << name;
            EXPECT_NE(name, "00000001");
            distinct.insert(name);
        }
    }
    // One name for each of the nine slots. A repeat would make two slots share a file.
    EXPECT_EQ(distinct.size(), 9u);
}

TEST_F(PlayerTest, SavedGameFilesAreFoundByTheirSlotNames) {
    typedName = "ANNA";
    createPlayer();
    const auto& names = currentPlayer->savedGameNames;
    // Rows are difficulty - 1 and columns mode - 1, so this file belongs to difficulty 2, mode 3.
    writeBytes(dataFolderOnDisk() + names[1][2] + ".bin", "x");   // HARD, FREE PLAY
    std::filesystem::create_directory(dataFolderOnDisk() + names[1][0] + ".bin");   // a folder is no file
    struct Case {
        int difficulty, mode, exists;
    };
    // Only the first case has a real file. The second finds the folder, the next two have no file,
    // and the last two lie outside the table and must answer 0 without reading it.
    const Case cases[] = {{2, 3, 1}, {2, 1, 0}, {1, 3, 0}, {3, 3, 0}, {0, 1, 0}, {2, 4, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(savedGameExists(c.difficulty, c.mode), c.exists) << c.difficulty << "/" << c.mode;
    }
    currentPlayer->difficulty = 2;
    // The flags cover the three modes of the current difficulty, so they have to be scanned again
    // after the difficulty changes.
    scanSavedGames();
    EXPECT_EQ(savedGameFlags, (std::array<int, 3>{0, 0, 1}));
    currentPlayer->difficulty = 1;
    scanSavedGames();
    EXPECT_EQ(savedGameFlags, (std::array<int, 3>{0, 0, 0}));
}

// A player read from the file has no saved-game names: no slot names the
// data folder's ".bin", and deleting the player leaves such a file alone.
TEST_F(PlayerTest, EmptySaveNameNamesNoFile) {
    writeBytes(playersFile(), joinRecords({{"ANNA"}, {"BEN"}}));
    loadPlayers();
    // This is the path an empty name would lead to: the folder, nothing, then the extension. All
    // nine slots would point at it.
    writeBytes(dataFolderOnDisk() + ".bin", "not ours");
    currentPlayer = players[0];
    for (int d = 1; d <= 3; ++d) {
        for (int m = 1; m <= 3; ++m) EXPECT_EQ(savedGameExists(d, m), 0);
    }
    deletePlayer();
    EXPECT_TRUE(isFile(dataFolderOnDisk() + ".bin"));
}

TEST_F(PlayerTest, DeletingRemovesThePlayersSavedGamesOnly) {
    typedName = "ANNA";
    createPlayer();
    // Keeps a handle on ANNA, because creating BEN moves currentPlayer to him.
    auto anna = currentPlayer;
    typedName = "BEN";
    createPlayer();
    auto ben = currentPlayer;
    // The two files use different slots of different players, so deleting by slot position or by
    // extension alone would be caught.
    const std::string annaFile = dataFolderOnDisk() + anna->savedGameNames[0][1] + ".bin";
    const std::string benFile = dataFolderOnDisk() + ben->savedGameNames[2][2] + ".bin";
    writeBytes(annaFile, "a");
    writeBytes(benFile, "b");
    currentPlayer = anna;
    deletePlayer();
    EXPECT_FALSE(isFile(annaFile));
    EXPECT_TRUE(isFile(benFile));
    EXPECT_EQ(loadedNames(), std::vector<std::string>{"BEN"});
    EXPECT_EQ(currentPlayer, anna);   // left on the removed record until another is chosen
    EXPECT_EQ(readBytes(playersFile()), recordBytes({"BEN"}));
    EXPECT_EQ(activeMenu->requestedScreen, MenuScreen::choosePlayer);
}

TEST_F(PlayerTest, DeletingTheLastPlayerLeavesAnEmptyFileAndOpensCreation) {
    typedName = "ANNA";
    createPlayer();
    prefs->lastPlayerIndex = 0;
    deletePlayer();
    EXPECT_TRUE(players.empty());
    EXPECT_TRUE(isFile(playersFile()));
    EXPECT_EQ(readBytes(playersFile()), "");
    EXPECT_EQ(activeMenu->requestedScreen, MenuScreen::createPlayer);
    // In an empty list index 1 refers to nobody, just as 0 would.
    EXPECT_EQ(prefs->lastPlayerIndex, 1);
    // "prefs.cfg" keeps the index at bytes 23 to 26.
    EXPECT_EQ(readBytes(prefsFile()).substr(23, 4), std::string("\x01\x00\x00\x00", 4));
}

TEST_F(PlayerTest, DeletingOnALaterPageGoesBackAPageWhenItEmpties) {
    struct Case {
        int count;
        int32_t offset;
        int deleted;
        int32_t offsetAfter;
    };
    // A page holds eight rows. With nine players and the page at 8, deleting one leaves eight, so
    // the page is empty and the offset falls to 0. From 17 at page 16 it falls to 8. With ten
    // players one row remains on the page and it stays.
    const Case cases[] = {{9, 8, 8, 0}, {10, 8, 9, 8}, {10, 8, 0, 8}, {17, 16, 3, 8}, {3, 0, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " players, page at " << c.offset);
        players.clear();
        for (int i = 0; i < c.count; ++i) addRecord({"P" + std::to_string(i)});
        playerPageOffset = c.offset;
        currentPlayer = players[c.deleted];
        deletePlayer();
        EXPECT_EQ(playerPageOffset, c.offsetAfter);
        // The first row must already show the player at the new offset, so deleting has to refresh
        // the row texts as well as the number.
        EXPECT_EQ(findMenuItem(playerNameRowIds.at(0))->text, players[c.offsetAfter]->name);
    }
}

TEST_F(PlayerTest, ChoosingAPlayer) {
    struct Case {
        const char* label;
        bool password;
        int ask;
        MenuScreen screen;
        MenuScreen pending;
        int cancelKind;
    };
    // The ask argument tells a click in the list from the return after a correct password. Only
    // the click diverts a protected player to the password screen, and it leaves the profile
    // screen and the player's index pending for later.
    const Case cases[] = {
        {"from the list, no password", false, 1, MenuScreen::mainMenu, MenuScreen::nonePending, 1},
        {"from the list, with a password", true, 1, MenuScreen::enterPassword, MenuScreen::profile, 0},
        {"after the password", true, 0, MenuScreen::mainMenu, MenuScreen::nonePending, 1},
    };
    const std::string record = makePasswordRecord("PW");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        players.clear();
        addRecord({"ANNA"});
        addRecord({"BEN", c.password ? record : ""});
        currentPlayer = players[0];
        prefs->lastPlayerIndex = 0;
        // These globals keep their values between cases, so each is set to something the expected
        // result can be told apart from.
        pendingScreen = MenuScreen::nonePending;
        pendingPlayerIndex = -1;
        setMenuItemKind(MenuItemId::profileCancel, 0);
        activeMenu->requestedScreen = MenuScreen::choosePlayer;
        selectPlayer(1, c.ask);
        EXPECT_EQ(currentPlayer, players[1]);
        // Only a choice from the list stores the index. After the password it stays as it was,
        // since the first step has already stored it.
        EXPECT_EQ(prefs->lastPlayerIndex, c.ask ? 1 : 0);
        EXPECT_EQ(activeMenu->requestedScreen, c.screen);
        EXPECT_EQ(pendingScreen, c.pending);
        EXPECT_EQ(pendingPlayerIndex, c.pending == MenuScreen::profile ? 1 : -1);
        EXPECT_EQ(findMenuItem(MenuItemId::profileCancel)->kind, c.cancelKind);
    }
}

TEST_F(PlayerTest, ChoosingARowWithoutAPlayerChoosesNobody) {
    addRecord({"ANNA"});
    currentPlayer = players[0];
    activeMenu->requestedScreen = MenuScreen::choosePlayer;
    // With one player only index 0 is valid. Index 1 is the first empty row of the page, and 8
    // lies beyond the page.
    for (int32_t index : {-1, 1, 8}) selectPlayer(index, 1);
    EXPECT_EQ(currentPlayer, players[0]);
    EXPECT_EQ(activeMenu->requestedScreen, MenuScreen::choosePlayer);
}

TEST_F(PlayerTest, VolumesAreCopiedBetweenThePlayerAndTheMachine) {
    auto anna = addRecord({"ANNA", "", "NEVER", 1, 0});
    prefs->musicVolume = 3;
    prefs->soundVolume = 2;
    syncVolumes(1);   // no current player: nothing moves
    EXPECT_EQ(anna->musicVolume, 1);
    EXPECT_EQ(prefs->musicVolume, 3);

    currentPlayer = anna;
    // Argument 0 copies from the player to the preferences, and 1 copies the other way. The menu
    // texts follow in the same call: 0 shows as OFF and 1 as LOW.
    syncVolumes(0);
    EXPECT_EQ(prefs->musicVolume, 1);
    EXPECT_EQ(prefs->soundVolume, 0);
    EXPECT_EQ(findMenuItem(MenuItemId::soundVolume)->text, "OFF");
    EXPECT_EQ(findMenuItem(MenuItemId::musicVolume)->text, "LOW");

    prefs->musicVolume = 3;
    prefs->soundVolume = 2;
    syncVolumes(1);
    EXPECT_EQ(anna->musicVolume, 3);
    EXPECT_EQ(anna->soundVolume, 2);
}

TEST_F(PlayerTest, RemovingThePasswordIsSaved) {
    addRecord({"ANNA", makePasswordRecord("PW")});
    currentPlayer = players[0];
    removePassword();
    EXPECT_EQ(currentPlayer->password, "");
    // removePassword saves by itself. In the file the removed password is only its end mark.
    EXPECT_EQ(readBytes(playersFile()), recordBytes({"ANNA"}));
}
