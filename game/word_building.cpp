// Word building by mouse: click or drag to extend the chain, click inside it to
// cut back, click its end to submit, right click to drop it; with the right
// button held, left clicks mark tiles, and both buttons held clear the marks.
#include "game/word_building.h"

#include "frame/mouse.h"
#include "game/board.h"
#include "game/chain_arrows.h"
#include "game/dictionary.h"
#include "game/game_audio.h"
#include "game/word_scoring.h"
#include "game/word_submission.h"
#include "platform/platform.h"

// Mouse input builds a chain of tiles numbered from 1 in selectionOrder, and currentWord and
// wordMap are spelled from it together. handleTileClick is the entry point: it extends, cuts,
// submits or drops the chain. On a click it checks the word before scoring it, since scoreWord
// reads wordValid. The selectable flag says which tiles a click may use: the neighbours of the
// chain's end and the chain itself. After tiles have moved, rebuildSelection derives the word and
// map again from the places that are left.
std::string currentWord;
std::string wordMap;
int32_t wordPoints = 0;
std::string wordPointsText;
int32_t wordValid = 0;

namespace {

// The tile of the tile list at a place of the chain; null when no tile has it.
TileRef chainTile(int32_t order) {
    for (const auto& tile : tiles)
        if (tile->selectionOrder == order) return tile;
    return nullptr;
}

void forEachBoardTile(void (*visit)(Tile&)) {
    for (auto& column : board)
        for (auto& tile : column)
            if (tile) visit(*tile);
}

// Runs after the neighbours are flagged, because the passes before it clear selectable on the
// whole board. Without it a click inside the chain could no longer cut it back.
void makeChainSelectable() {
    for (const auto& tile : tiles)
        if (tile->selectionOrder > 0) tile->selectable = 1;
}

// A chain tile's letters; a Q only while the word has room for its "QU".
void addTileLetters(const Tile& tile) {
    if (tile.letter == qLetter) {
        if (static_cast<int>(currentWord.size()) < maxWordLength - 1) currentWord += "QU";
    } else {
        currentWord += static_cast<char>('A' + tile.letter);
    }
    appendWordMap(tile.column, tile.row);
}

void appendTile(Tile& h) {
    bool isQ = h.letter == qLetter;
    int length = static_cast<int>(currentWord.size());
    // A Q tile adds two characters, so it is refused one character earlier than other letters.
    if (length >= (isQ ? maxWordLength - 1 : maxWordLength)) return;
    playSound(highlightSound, 1.0f + 0.02f * length, 0, 0);
    // Counted before h gets its place: with three tiles chosen, h becomes the fourth. When h is
    // the first, the loop below also wipes places left on other tiles.
    int32_t k = countSelectedTiles() + 1;
    h.selectionOrder = k;
    for (auto& column : board)
        for (auto& tile : column) {
            if (!tile) continue;
            tile->selectable = 0;
            if (k == 1 && tile.get() != &h) tile->selectionOrder = 0;
        }
    markNeighboursSelectable(h.column, h.row);
    if (isQ) {
        currentWord += "QU";
        appendWordMap(h.column, h.row);
    } else {
        currentWord += static_cast<char>('A' + h.letter);
        appendWordMap(h.column, h.row);
        if (currentWord.size() > 1) addNavArrow(h.column, h.row);
    }
    makeChainSelectable();
}

// A sound plays only when validity changes, so the repeated calls during a drag stay silent while
// the word keeps its state.
void checkValidity() {
    int32_t was = wordValid;
    wordValid = isWord(currentWord);
    if (was == 1 && wordValid == 0)
        playSound(wordNotOkSound, 1, 0, 0);
    else if (was == 0 && wordValid == 1)
        playSound(wordOkSound, 1, 0, 0);
}

// The submission's sound follows the best multiplier in the word.
void playBonusSound() {
    char best = 0;
    for (char c : wordMap)
        if (c >= '6' && c <= '9' && c > best) best = c;
    switch (best) {
        case '9': playSound(bonus4bSound, 1, 0, 0); break;
        case '8': playSound(bonus3bSound, 1, 0, 0); break;
        case '7': playSound(bonus2bSound, 1, 0, 0); break;
        case '6': playSound(bonus1bSound, 1, 0, 0); break;
        default: break;
    }
}

}  // namespace

void handleTileClick() {
    if (!mouse) return;
    TileRef h = (hoverColumn != -1 && hoverRow != -1) ? tileAt(hoverColumn, hoverRow) : nullptr;

    if (h && mouse->leftHit == 1 && mouse->rightReady == 1) {
        int32_t n = countSelectedTiles();
        // Judged before the chain changes, or the click that adds a letter would submit at once.
        // With three tiles chosen, clicking the third asks for submission; clicking the second
        // does not, and cuts off the third.
        bool submitRequest = n > 0 && h->selectionOrder == n && h->falling == 0;
        int32_t submitX = static_cast<int32_t>(h->homeX), submitY = static_cast<int32_t>(h->homeY);
        if (h->kind == lockTile) playSound(noClickSound, 1, 0, 0);
        if (h->selectable == 1 && h->falling == 0) {
            if (h->selectionOrder > 0) {
                int32_t cut = h->selectionOrder;
                for (const auto& tile : tiles)
                    if (tile->selectionOrder > cut) {
                        tile->selectionOrder = 0;
                        tile->selectable = 0;
                    }
                rebuildWordFromSelection();
            } else {
                appendTile(*h);
            }
        }
        checkValidity();
        if (submitRequest) {
            if (wordValid == 1) {
                playBonusSound();
                submitWord(submitX, submitY);
                clearNavArrows(0);
            } else {
                playSound(invalidSound, 1, 0, 0);
            }
        }
    }

    if (h) scoreWord();

    if (h && mouse->leftPressTime != 0 && mouse->rightReady == 1) {
        // If the button is still down after a submission, the falling test keeps the letter that
        // has just dropped into that cell out of a new chain until it lands.
        if (h->selectionOrder == 0 && h->falling == 0 && h->selectable == 1) appendTile(*h);
        checkValidity();
    }

    if (h && mouse->rightReady == 0 && mouse->leftHit == 1) {
        h->marked = h->marked ? 0 : 1;
        playSound(h->marked ? markSound : unmarkSound, 1, 0, 0);
    }

    if (mouse->leftReady == 0 && mouse->rightReady == 0) {
        int32_t now = plat::millisecs();
        // The marks are cleared inside the condition, once both buttons have been held for 800 ms.
        // Further calls during the same hold find no marks and play nothing.
        if (plat::msDiff(now, mouse->rightPressTime) >= 800 &&
            plat::msDiff(now, mouse->leftPressTime) >= 800 && clearTileMarks() > 0)
            playSound(unmarkSound, 1, 0, 0);
    }

    if (mouse->rightHit == 1 && !currentWord.empty()) {
        playSound(deselectSound, 1, 0, 0);
        resetTileFlags(1);
        currentWord = "";
        wordMap = "";
        wordValid = 0;
        clearNavArrows(0);
        scoreWord();
    }
}

// Spells the chain up to the hovered tile. The caller must have cleared the later places first, or
// makeChainSelectable would flag them again. With no tile under the mouse the word is left empty
// and nothing is selectable.
void rebuildWordFromSelection() {
    TileRef h = tileAt(hoverColumn, hoverRow);
    forEachBoardTile([](Tile& t) { t.selectable = 0; });
    currentWord = "";
    wordMap = "";
    if (!h) return;
    for (int32_t j = 1; j <= h->selectionOrder; ++j)
        if (TileRef t = chainTile(j)) addTileLetters(*t);
    hideStaleNavArrows(h->column, h->row);
    markNeighboursSelectable(h->column, h->row);
    makeChainSelectable();
}

void rebuildSelection(int withSound) {
    currentWord = "";
    wordMap = "";
    TileRef end;
    int32_t m = 0;
    // Follows the places from 1 to the first gap. If the tile at place 3 of 5 is gone, m is 2, and
    // the tiles at places 4 and 5 are dropped from the chain below.
    while (m < 15) {
        TileRef next = chainTile(m + 1);
        if (!next) break;
        end = next;
        ++m;
    }
    for (const auto& tile : tiles)
        if (tile->selectionOrder > m) tile->selectionOrder = 0;
    for (int32_t j = 1; j <= m; ++j) addTileLetters(*chainTile(j));
    if (end) {
        hideStaleNavArrows(end->column, end->row);
    } else {
        // Nothing of the chain is left, so none of its arrows stands any more.
        clearNavArrows(0);
    }

    if (currentWord.empty()) {
        resetTileFlags(1);
    } else {
        // Chain tiles keep the flag that collapseColumns moved along with them; the others are
        // cleared before the neighbours of the chain's new end are flagged.
        for (const auto& tile : tiles)
            if (tile->selectionOrder == 0) tile->selectable = 0;
        markNeighboursSelectable(end->column, end->row);
    }
    wordValid = isWord(currentWord);
    if (withSound == 1) playSound(wordValid == 1 ? wordOkSound : wordNotOkSound, 1, 0, 0);
    scoreWord();
}

void appendWordMap(int column, int row) {
    TileRef tile = tileAt(column, row);
    if (!tile) return;
    // The digit is the kind's own number, so the four bonus kinds must stay consecutive and below
    // 10. A Q fills two places: on a double letter tile it gives "6-", which counts the bonus
    // once.
    if (tile->kind >= doubleLetterTile && tile->kind <= tripleWordTile)
        wordMap += static_cast<char>('0' + tile->kind);
    else
        wordMap += '-';
    if (tile->letter == qLetter) wordMap += '-';
}

void removeFromWordMap(int32_t order) {
    if (order > static_cast<int32_t>(wordMap.size())) plat::runtimeError("Unable to modify word map");
    std::string map;
    int32_t tile = 0;
    for (size_t i = 0; i < currentWord.size();) {
        size_t width = currentWord[i] == 'Q' ? 2 : 1;
        ++tile;
        if (tile == order)
            map += std::string(width, '-');
        else
            map += wordMap.substr(std::min(i, wordMap.size()), width);
        i += width;
    }
    wordMap = map;
}

int32_t clearTileMarks() {
    int32_t cleared = 0;
    for (const auto& tile : tiles)
        if (tile->marked) {
            tile->marked = 0;
            ++cleared;
        }
    return cleared;
}
