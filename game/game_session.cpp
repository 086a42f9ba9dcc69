// The session's set-up in its fixed order, the frame loop stage by stage, and
// the tear-down.
#include "game/game_session.h"

#include "frame/app.h"
#include "frame/loader.h"
#include "frame/mouse.h"
#include "frontend/menu_drawing.h"
#include "frontend/menu_engine.h"
#include "frontend/menu_hover.h"
#include "game/backgrounds.h"
#include "game/bees.h"
#include "game/board.h"
#include "game/board_drawing.h"
#include "game/board_log.h"
#include "game/buzzword_task.h"
#include "game/chain_arrows.h"
#include "game/dictionary.h"
#include "game/effects.h"
#include "game/game_audio.h"
#include "game/game_hints.h"
#include "game/game_phases.h"
#include "game/hud.h"
#include "game/in_game_actions.h"
#include "game/info_bar.h"
#include "game/letter_supply.h"
#include "game/messages.h"
#include "game/pause.h"
#include "game/round_summary.h"
#include "game/score.h"
#include "game/session_assets.h"
#include "game/session_state.h"
#include "game/special_tiles.h"
#include "game/tile_motion.h"
#include "game/word_building.h"
#include "game/word_records.h"

namespace {

// Builds a session, runs its frame loop until the leaving phase or a quit request, and takes it
// apart. Each pass of playGame reads input, advances the game if sessionUpdatesRun allows it,
// draws from back to front, then measures its speed and waits for the frame timer. The stages
// share gamePhase, pauseState and speedFactor, so their order decides whether a change takes
// effect in this frame or the next. endGameSession is separate and must follow the loop.
constexpr int32_t gridPathCount = 5;
// A quarter of a second, which is why measureFrameRate multiplies by 4; the two must change
// together.
constexpr int32_t fpsWindowMs = 250;

// The frame-rate window of this session's loop.
int32_t windowFrames = 0;
int32_t windowStart = 0;

void emptyObjectLists() {
    clearEffectLists();
    recentWords.clear();
    clearFloatingMessages();
    tiles.clear();
    navArrows.clear();
    bees.clear();
    infoBars.clear();
    clearBackgrounds();
}

void setUpSession() {
    // Comes first because it empties the lists and resets the shared values that the later steps
    // fill. Score and task follow, since nextLevel and the frame updates use them.
    resetSessionState();
    score = std::make_shared<tScore>();
    task = std::make_shared<tTask>();
    pointerAlpha = 0.9f;
    pointerTargetAlpha = 0.9f;
    captionAlpha = 0.55f;
    sweepStep = 0;
    sweepWait = 8;
    twinkleWait = plat::rand(3, 9);
    effectChannelCursor = 0;
    pickBuzzWords();
    if (loader) loader->setProgress(0, 0);
    loadMaps(gridPathCount);
    loadGameImages();
    if (loader) loader->setProgress(30, 1);
    loadGameSounds();
    loadGameFonts();
    loadHints();
    if (loader) loader->setProgress(100, 1);
    loadInGameMenus();
    initInGameMenuItems();
    score->nextLevel();
    startGameMusic();
    layoutInGameMenu();
    createTiles();
    // The tiles must exist before they are placed, and be placed before their collision areas are
    // registered. The path index runs from 0 to 4, matching the five maps loaded above.
    fillBoardAlongMap(plat::rand(0, gridPathCount - 1));
    registerTileCollisions();
    allocSoundChannels();
    gamePhase = GamePhase::opening;
    phaseFade = 0;
    phaseFadeRate = 0;
    windowFrames = 0;
    // Taken after the loading, so that loading time does not count in the first frame-rate window.
    windowStart = plat::millisecs();
    createSessionTimers();
    addBackground();
    openMenuScreen(MenuScreen::sideButtons, 1);
    // No in-game item answers the mouse until the menu is next laid out.
    plat::resetCollisions(1);
}

bool menuShown() {
    return activeMenu && activeMenu->currentScreen != MenuScreen::none;
}

// The opening: two ticks of the round timer, then the fade-in; the countdown
// timers start from 0 when play begins.
void updateOpening() {
    if (gamePhase != GamePhase::opening || !roundTimer || plat::ticks(roundTimer) < 2) return;
    updatePhaseFade();
    // Repeated on each frame of the fade, including the one that ends it, so the countdowns do not
    // run while the board is still appearing.
    plat::setTicks(bombTimer, 0);
    plat::setTicks(dropTimer, 0);
    if (task && task->timer) plat::setTicks(task->timer, 0);
}

void updateFadingPhases() {
    if (gamePhase == GamePhase::play || gamePhase == GamePhase::nextRound) fadeStingChannel();
    if (gamePhase == GamePhase::nextRound || gamePhase == GamePhase::levelComplete ||
        gamePhase == GamePhase::fadingOut) {
        updatePhaseFade();
        // The level-complete fade takes two steps per frame, 16 frames instead of 32 at speed
        // factor 1. The phase is tested again because the first step may have ended it.
        if (gamePhase == GamePhase::levelComplete) updatePhaseFade();
    }
    // Runs after the fades, so the music reacts to a phase change in the same frame.
    updateMusic();
    if (inLevelCompleteSequence()) updateBalloons();
}

void updateBoardAndEffects() {
    updateShuffle();
    updateBackgrounds();
    updateSweep();
    refillLetterQueue();
    updateShake();
    updateTileTimers(0, 0);   // (0, 0): every tile
    updateSpecialDrops();
    updateTiles();
    updateBees();
    updateNavArrows();
    updateTileParticles();
    updateFloatingIcons();
    updateFloatingMessages();
    updateTwinkles();
    updateMeterGlow(score->meterShown);
    score->updateShownScore();
    task->update();
    checkTaskTimeOut();
    score->update();
    // Picking comes after the tiles have moved, so it works with this frame's positions.
    pickTileUnderMouse();
}

// Tile clicks and the automatic pause, in play before the goal is reached.
void updatePlay() {
    if (pauseState != PauseState::running) return;
    // Reaching the goal ends tile input even though the phase is still play. Game over keeps the
    // info bar going but takes no tile clicks.
    if (!((gamePhase == GamePhase::play && score->goalReached == 0) || gamePhase == GamePhase::gameOver)) return;
    updateInfoBar();
    pauseOnFocusLoss();
    if (gamePhase != GamePhase::gameOver) handleTileClick();
}

// Later calls cover earlier ones, so the order here is the stacking order. Balloons are drawn in
// two passes, one behind the summary and menu and one in front. Nothing here depends on the pause
// state except the overlay, so a paused board stays visible.
void drawFrame() {
    plat::setColor(255, 255, 255);
    drawBackgrounds();
    if (gamePhase != GamePhase::roundSummary) {
        drawBoard();
        drawHudPanels();
        drawHive();
        drawHoneyMeter(score->meterShown);
        drawTwinkles();
        plat::setBlend(3);
        drawNavArrows();
        drawFloatingMessages();
        drawFloatingIcons();
        drawBees();
        drawTileParticles();
        drawInfoBar();
    }
    drawBalloons(0, 1);
    if (inLevelCompleteSequence()) drawLevelCompleteFrame();
    if (gamePhase == GamePhase::roundSummary) drawRoundSummary();
    drawHintAndPauseOverlay();
    if (menuShown()) {
        updateMenuColors();
        drawInGameMenu(wordFont);
    }
    drawBalloons(1, 0);
}

void measureFrameRate() {
    int32_t now = plat::millisecs();
    if (plat::msDiff(now, windowStart) < fpsWindowMs) return;
    windowStart = now;
    // Seven frames in a window give 28. The loop counts a frame before measuring, so the result is
    // at least 4 and can be divided by.
    fps = windowFrames * 4;
    windowFrames = 0;
}

void updateSpeedFactor() {
    // At 15 frames per second the factor is 2, so movement per frame doubles to keep its pace. At
    // 60 it would be 0.5 and is raised to 1.
    speedFactor = 30.0 / fps;
    if (!(speedFactor >= 1.0)) speedFactor = 1.0;
}

// A close request quits while paused, pauses during play and is dropped otherwise.
void answerCloseRequest() {
    if (!plat::closeRequested()) return;
    if (pauseState == PauseState::paused) {
        // The loop tests this flag before calling here, so one more frame runs before it ends. A
        // hint card also counts as paused, so a close request then quits.
        score->quitRequested = 1;
    } else if (pauseState == PauseState::running && gamePhase == GamePhase::play) {
        setPause(PauseState::paused, 1);
    }
}

void stopAndDrop(plat::TimerRef& timer) {
    plat::stopTimer(timer);
    timer.reset();
}

}  // namespace

void createSessionTimers() {
    // The 30 here matches the 30 in updateSpeedFactor, the rate at which the factor is 1.
    gameFrameTimer = plat::createTimer(30);
    bombTimer = plat::createTimer(10);
    dropTimer = plat::createTimer(1);
    roundTimer = plat::createTimer(1);
}

void resetSessionState() {
    shuffleFadingIn = 0;
    boardAlpha = 1.0f;
    plat::flushKeys();
    emptyObjectLists();
    // A fresh player has index -1, so each session starts again from the first hint.
    hintPlayer = std::make_shared<hintObject>();
    speedFactor = 1.0;
    shakeAmount = 0;
    pauseState = PauseState::running;
    hintMode = 0;
    gridLeft = 56;
    gridTop = 60;
    columnSpacing = 49.5f;
    rowSpacing = 57;
    currentWord = "";
    wordMap = "";
    wordPoints = 0;
    wordPointsText = "";
    wordValid = 0;
}

void runSessionUpdates() {
    // Clicks are handled before the phases advance, so when the opening ends in this frame, tile
    // input begins with the next one.
    updatePlay();
    updateOpening();
    updateFadingPhases();
    if (menuShown()) updateMenuTransition();
    updateBoardAndEffects();
}

int playGame() {
    setUpSession();
    for (;;) {
        mouse->update();
        if (menuShown()) {
            updateInGameMenuHover();
            handleInGameMenuClick();
        }
        if (gamePhase == GamePhase::leaving) break;
        // No window has been measured on the very first pass; without this value updateSpeedFactor
        // would divide by zero.
        if (fps == 0) fps = 30;
        ++windowFrames;
        handlePauseKey();
        if (pauseState == PauseState::paused || pauseState == PauseState::held) restorePausedTimers();
        // Kept outside the gated updates because the hint card has to fade and animate while it
        // holds the game paused.
        if (hintPlayer) hintPlayer->update();
        updatePointerFade();
        if (sessionUpdatesRun()) runSessionUpdates();
        drawFrame();
        logBoardLetters();
        measureFrameRate();
        plat::setScale(1, 1);
        // Drawn after everything else so that the pointer lies on top, with the scale reset first
        // because the drawing above may have changed it.
        drawMousePointer(0);
        updateSpeedFactor();
        plat::present();
        plat::waitTimer(gameFrameTimer);
        if (score->quitRequested) break;
        answerCloseRequest();
    }
    plat::flushKeys();
    plat::flushMouse();
    return 0;
}

void endGameSession() {
    plat::resetCollisions(0xFFFFFFFFu);
    hintPlayer.reset();
    freeGameFonts();
    freeGameImages();
    freeGameSounds();
    stopGameMusic();
    emptyObjectLists();
    freeHints();
    // Walks pointers to the globals, so the timers themselves end up null and not copies of them.
    for (plat::TimerRef* timer : {&gameFrameTimer, &bombTimer, &dropTimer, &roundTimer}) stopAndDrop(*timer);
    // The task owns this timer, so it is stopped before the task is released.
    if (task && task->timer) stopAndDrop(task->timer);
    task.reset();
    // The screen shake may have left the origin set; the loading screen draws next.
    plat::setOrigin(0, 0);
    plat::collectGarbage();
}
