/*
 * Builds a playable word-game session without the menus and drives it frame by frame.
 * startPlatform() comes first, then the embedded files, then startRules(), which fills the global
 * session state in the order its parts depend on each other. Input helpers inject mouse events and
 * call runFrame() so that the session's own updates react to them. The board helpers write into
 * the global board directly, and the sound helpers read the platform's log.
 */
#include "tests/support/game_fixtures.h"
#include "tests/support/headless.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>

#include "frame/app.h"
#include "frame/display.h"
#include "frame/embedded_files.h"
#include "frame/mouse.h"
#include "frame/prefs.h"
#include "frontend/player_data.h"
#include "frontend/volume_factors.h"
#include "game/bees.h"
#include "game/buzzword_task.h"
#include "game/chain_arrows.h"
#include "game/dictionary.h"
#include "game/effects.h"
#include "game/game_audio.h"
#include "game/game_session.h"
#include "game/info_bar.h"
#include "game/letter_supply.h"
#include "game/messages.h"
#include "game/score.h"
#include "game/session_assets.h"
#include "game/session_state.h"
#include "game/special_tiles.h"
#include "game/tile_motion.h"
#include "game/word_building.h"
#include "game/word_records.h"
#include "game/word_scoring.h"

namespace gametest {

namespace {

// Fixture files stay alive and in place for the program's run: a deque never moves
// its strings, so a short text (kept inside its string) keeps its address too.
std::deque<std::string> keptTexts;

// Tells a first load from a later one; tickSound is tested beside it because a tear-down can drop
// the sounds while this flag stays set.
bool soundsLoaded = false;

std::string stemOf(const std::string& path) {
    // Both slash kinds end a folder name and only the last dot starts the extension, so
    // "audio\pop.v2.ogg" gives "pop.v2".
    size_t slash = path.find_last_of("\\/");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

void startPlatform(int32_t seed, int width, int height) {
    plat::test::Options options;
    options.seed = seed;
    testsupport::startGameDisplay(options, width, height);
    // Seeding after the display is up makes the random sequence begin here, whatever start-up did
    // before.
    plat::seedRnd(seed);
    mouse = std::make_shared<tMouse>();
    speedFactor = 1.0;
}

void registerFile(const std::string& name, const std::string& text) {
    keptTexts.push_back(text);
    const std::string& kept = keptTexts.back();
    plat::registerEmbedded(name, reinterpret_cast<const uint8_t*>(kept.data()), kept.size());
}

void registerGameFiles() {
    for (size_t i = 0; i < embeddedFileCount; ++i)
        plat::registerEmbedded(embeddedFiles[i].name, embeddedFiles[i].data, embeddedFiles[i].size);
}

std::string wordLines(const std::vector<std::string>& words) {
    std::string text;
    // The last word gets its line end too; an empty list gives an empty text.
    for (const auto& word : words) text += word + "\r\n";
    return text;
}

void loadSessionSounds() {
    prefs = std::make_shared<pref>();
    prefs->soundVolume = 3;
    prefs->musicVolume = 2;
    soundVolumeFactor = 1.0f;
    musicVolumeFactor = 0.66f;
    // Decoded once per process, again after a session's tear-down dropped them.
    if (!soundsLoaded || !tickSound) {
        loadGameSounds();
        soundsLoaded = true;
    }
    allocSoundChannels();
    effectChannelCursor = 0;
    // Cleared last, so a test's log starts without anything that loading and channel set-up put
    // there.
    plat::test::clearSoundLog();
}

std::vector<std::string> cuedSounds() {
    std::vector<std::string> names;
    for (const auto& event : plat::test::soundLog())
        if (event.op == "cue") names.push_back(stemOf(event.sound));
    return names;
}

std::vector<float> cuedRates() {
    std::vector<float> rates;
    // Only the first rate after a cue counts. The log cue, rate 1.0, rate 1.2, cue, rate 0.9 gives
    // 1.0 and 0.9. A cue with no rate before the next cue adds nothing, so this list can be
    // shorter than that of cuedSounds().
    bool afterCue = false;
    for (const auto& event : plat::test::soundLog()) {
        if (event.op == "cue") afterCue = true;
        if (event.op == "rate" && afterCue) {
            rates.push_back(event.value);
            afterCue = false;
        }
    }
    return rates;
}

plat::ImageRef hexagonImage() {
    std::vector<uint8_t> rgba(64 * 64 * 4, 0);
    for (int py = 0; py < 64; ++py)
        for (int px = 0; px < 64; ++px) {
            // Measured from the pixel's centre to the image's centre. The half-width shrinks from
            // 31 at the middle to 15.5 at 26 above or below it, which leaves rows 6 to 57 filled,
            // 52 in all, and 62 pixels in the widest rows.
            float x = px + 0.5f - 32, y = py + 0.5f - 32;
            bool inside = std::fabs(y) <= 26 && std::fabs(x) <= 31 - std::fabs(y) * (15.5f / 26);
            uint8_t* p = &rgba[(py * 64 + px) * 4];
            p[0] = p[1] = p[2] = 200;
            p[3] = inside ? 255 : 0;
        }
    plat::ImageRef image = plat::imageFromRGBA(rgba.data(), 64, 64, 64, 64, plat::Masked);
    plat::midHandle(image);
    return image;
}

void startRules(const SessionSetup& setup) {
    currentPlayer = std::make_shared<playerData>();
    currentPlayer->gameMode = setup.mode;
    currentPlayer->difficulty = setup.difficulty;
    currentPlayer->allowProfanities = setup.allowProfanities;
    currentPlayer->gameHints = 0;

    // The reset runs before the score, task and counters below are set, so that it cannot undo
    // them.
    resetSessionState();
    letterQueue = "";
    score = std::make_shared<tScore>();
    task = std::make_shared<tTask>();
    captionAlpha = 0.55f;
    sweepStep = 0;
    sweepWait = 8;
    // This draws from the seeded random sequence, so moving it among other steps that draw numbers
    // would change what a given seed produces.
    twinkleWait = plat::rand(3, 9);
    savedBombTicks = savedDropTicks = savedTaskTicks = 0;

    // The start-up loads the dictionary once per run.
    static bool dictionaryLoaded = false;
    // The flag lasts for the whole process, so a word list registered after the first startRules()
    // is not read here. Tests that need their own list must register it before that.
    if (!dictionaryLoaded) {
        loadDictionary(3, maxWordLength);
        dictionaryLoaded = true;
    }
    pickBuzzWords();
    // The grid paths have to be loaded before fillBoardAlongMap() lays the tiles along one, and
    // the tiles have to exist by then as well.
    loadMaps(mapCount);
    // The plain hexagon only stands in when no tile images are set; images already present are
    // kept.
    if (!tileImages) tileImages = hexagonImage();
    score->nextLevel();
    createTiles();
    fillBoardAlongMap(setup.mapIndex);
    registerTileCollisions();
    loadSessionSounds();

    gamePhase = GamePhase::play;
    phaseFade = 1;
    // The timers are needed before settling, because each of its frames waits on gameFrameTimer.
    createSessionTimers();
    hoverColumn = hoverRow = -1;
    // Settling comes after the sound log was cleared, so any cue from the falling tiles stays in
    // the log. A test that counts sounds may need to clear it again.
    if (setup.settle) runUntilSettled();
}

void startWithGameFiles(const SessionSetup& setup, int32_t seed) {
    startPlatform(seed);
    registerGameFiles();
    startRules(setup);
}

void runFrame() {
    // Updated before the session's block, so that the block works with this frame's mouse state.
    mouse->update();
    // When the session is leaving, the frame ends without presenting or waiting, so it uses up no
    // virtual time.
    if (gamePhase == GamePhase::leaving) return;
    if (sessionUpdatesRun()) runSessionUpdates();
    plat::present();
    plat::waitTimer(gameFrameTimer);
}

void runFrames(int n) {
    for (int i = 0; i < n; ++i) runFrame();
}

int runUntilSettled(int limit) {
    int frames = 0;
    // A result equal to limit can mean that tiles are still falling; a board already at rest runs
    // no frame and gives 0.
    while (frames < limit && countFallingTiles() > 0) {
        runFrame();
        ++frames;
    }
    return frames;
}

void moveMouseToCell(int column, int row) {
    const auto [x, y] = cellOnScreen({column, row});
    plat::test::injectMouseMove(x, y);
    plat::pumpEvents();
}

void setButton(int button, bool down) {
    plat::test::injectButton(button, down);
    plat::pumpEvents();
}

void clickCell(int column, int row) {
    moveMouseToCell(column, row);
    runFrame();
    // Press and release get a frame each; sent together, they would both fall into a single
    // update.
    setButton(1, true);
    runFrame();
    setButton(1, false);
    runFrame();
}

void clickCells(const std::vector<Cell>& cells) {
    for (const auto& [c, r] : cells) clickCell(c, r);
}

void dragCells(const std::vector<Cell>& cells) {
    if (cells.empty()) return;
    moveMouseToCell(cells[0].first, cells[0].second);
    runFrame();
    setButton(1, true);
    runFrame();
    // Each further cell is held for two frames, so a drag over n cells takes 2n + 1 frames, for
    // example 7 for three cells.
    for (size_t i = 1; i < cells.size(); ++i) {
        moveMouseToCell(cells[i].first, cells[i].second);
        runFrame();
        runFrame();
    }
    setButton(1, false);
    runFrame();
}

void layIdleBoard(const std::function<int32_t(int column, int row)>& letterOf) {
    createTiles();
    for (int c = 0; c < boardColumns; ++c)
        for (int r = 0; r < boardRows; ++r) {
            Tile& tile = *board[c][r];
            tile.column = c;
            tile.row = r;
            // Position and home are set to the same point, so the tile has no way left to fall.
            tile.x = tile.homeX = cellX(c);
            tile.y = tile.homeY = cellY(c, r);
            tile.kind = normalTile;
            tile.letter = letterOf(c, r);
        }
}

void placeLetters(const std::string& word, const std::vector<Cell>& cells) {
    size_t i = 0;
    for (const auto& [c, r] : cells) {
        // Surplus letters are ignored, and cells beyond the end of the word keep their letters.
        if (i >= word.size()) break;
        char letter = word[i++];
        // The U after a Q shares its tile, so "QUIT" fills three cells. Letters must be capitals,
        // since each is stored as its distance from 'A'.
        if (letter == 'Q' && i < word.size() && word[i] == 'U') ++i;
        board[c][r]->letter = letter - 'A';
    }
}

std::vector<Cell> columnRun(int column, int row, int length) {
    std::vector<Cell> cells;
    // The run is not cut at the board's edge, so row + length must not exceed boardRows if the
    // cells are used on the board.
    for (int i = 0; i < length; ++i) cells.push_back({column, row + i});
    return cells;
}

std::string columnLetters(int column) {
    std::string letters;
    for (int r = 0; r < boardRows; ++r) {
        int32_t letter = board[column][r]->letter;
        letters += letter < 0 ? '.' : static_cast<char>('A' + letter);
    }
    return letters;
}

int countKind(int kind) { return countSpecialTiles(kind); }

void makeSpecial(int column, int row, int kind) {
    TileRef tile = board[column][row];
    tile->kind = kind;
    // Depends on the player's difficulty and the score's level, so startRules() must have run. A
    // kind with no positive lifetime gets no timer.
    int32_t lifetime = specialTileLifetime(kind, currentPlayer->difficulty, score->level);
    if (lifetime > 0) {
        tile->startTick = plat::ticks(bombTimer);
        updateTileTimers(column, row);
        // Assigned after updateTileTimers(), so the lifetime worked out above is the one that
        // stands.
        tile->lifetimeTicks = lifetime;
        if (kind == bombTile || kind == clockTile) tile->warnSeconds = 10;
    }
}

int chainHoney() {
    int honey = 0;
    // A selectionOrder above 0 marks a tile of the chain; its letter index is turned back into a
    // one-letter text for letterValue().
    for (const auto& tile : tiles)
        if (tile->selectionOrder > 0)
            honey += letterValue(std::string(1, static_cast<char>('A' + tile->letter)));
    return honey;
}

void deliverHoney(int honey) {
    score->fillShown = 1;
    score->honeyDelivered += honey;
    // The percentage is computed in floating point and then cut: 130 of a goal of 400 is 32.5 and
    // gives 32. It is not capped, so honey beyond the goal gives more than 100.
    score->meterTarget =
        static_cast<int32_t>(static_cast<double>(score->honeyDelivered) / score->goal * 100);
}

}  // namespace gametest
