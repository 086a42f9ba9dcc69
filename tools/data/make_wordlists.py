#!/usr/bin/env python3
"""Writes the three word lists from Debian's SCOWL lists.

- words-all.txt: the dictionary, 3-15 letters, ordered by length then
  alphabetically; restricted words carry a trailing "*".
- words-common.txt: Buzzword candidates, 3-10 letters, in blocks by length,
  each block in ascending order of letter points (ties alphabetical), so the
  cheapest words come first and the easy difficulty draws from them.
- words-fill.txt: everyday words of 3-9 letters laid whole onto the board.

All lines are lower case a-z and end in CR LF. Output depends only on the
SCOWL files and the lists beside this script.
"""
import re
import sys
from pathlib import Path

SCOWL = Path("/usr/share/dict/scowl")
HERE = Path(__file__).resolve().parent
SPELLINGS = ["english", "american", "british", "british_z", "canadian", "australian"]
# Words put in front of the player come from the main spellings only: the
# Canadian and Australian lists add regional slang few players would know.
OFFERED_SPELLINGS = ["english", "american", "british", "british_z"]

DICTIONARY_LEVEL = 70     # a real player's vocabulary plus the usual word-game words
COMMON_LEVEL = 50         # Buzzword candidates: words most players know
FILL_LEVEL = 10           # fill words: the most common words

# Kept although the loader drops them (a word ending in Q cannot be built).
Q_ENDINGS = ["suq", "tranq", "umiaq"]

LETTER_POINTS = {}
for letters, points in [("aeilnorstu", 1), ("dg", 2), ("bcmp", 3), ("fhvwy", 4),
                        ("k", 5), ("jx", 8), ("qz", 10)]:
    for ch in letters:
        LETTER_POINTS[ch] = points

WORD = re.compile(r"^[a-z]+$")


def read_word_file(path):
    words = set()
    for line in path.read_text(encoding="utf-8").splitlines():
        if WORD.match(line):
            words.add(line)
    return words


def scowl_words(max_level, spellings=SPELLINGS):
    words = set()
    for spelling in spellings:
        for path in SCOWL.glob(f"{spelling}-words.*"):
            if int(path.suffix[1:]) <= max_level:
                words |= read_word_file(path)
    return words


def read_list(name):
    lines = (HERE / name).read_text(encoding="ascii").splitlines()
    return {w for w in lines if w and not w.startswith("#")}


def has_bad_q(word):
    """A Q tile always reads QU, so a q not followed by u cannot be built."""
    return re.search(r"q(?!u)", word) is not None


def points(word):
    return sum(LETTER_POINTS[ch] for ch in word)


def write_lines(path, lines):
    path.write_bytes("".join(f"{line}\r\n" for line in lines).encode("ascii"))


def main(out_dir):
    out = Path(out_dir)
    out.mkdir(parents=True, exist_ok=True)
    restricted = read_list("restricted.txt")
    not_offered = read_list("not_offered.txt") | read_list("unclear.txt")
    for word in restricted | not_offered:
        assert WORD.match(word), word

    dictionary = {w for w in scowl_words(DICTIONARY_LEVEL) if 3 <= len(w) <= 15}
    dictionary = {w for w in dictionary if not w.endswith("q")} | set(Q_ENDINGS) | restricted
    assert all(3 <= len(w) <= 15 for w in dictionary)
    assert sum(1 for w in restricted if len(w) == 15) == 1

    def offered(word):
        return (word in dictionary and word not in restricted and word not in not_offered
                and not has_bad_q(word))

    common = [w for w in scowl_words(COMMON_LEVEL, OFFERED_SPELLINGS) if 3 <= len(w) <= 10 and offered(w)]
    fill = [w for w in scowl_words(FILL_LEVEL, OFFERED_SPELLINGS) if 3 <= len(w) <= 9 and offered(w)]

    all_lines = [w + ("*" if w in restricted else "") for w in sorted(dictionary, key=lambda w: (len(w), w))]
    common_lines = sorted(common, key=lambda w: (len(w), points(w), w))
    fill_lines = sorted(fill, key=lambda w: (len(w), w))

    write_lines(out / "words-all.txt", all_lines)
    write_lines(out / "words-common.txt", common_lines)
    write_lines(out / "words-fill.txt", fill_lines)

    def by_length(words, lengths):
        return " ".join(str(sum(1 for w in words if len(w) == n)) for n in lengths)

    print(f"words-all.txt: {len(all_lines)} words, {len(restricted)} restricted")
    print(f"words-common.txt: {len(common_lines)} ({by_length(common, range(3, 11))})")
    print(f"words-fill.txt: {len(fill_lines)} ({by_length(fill, range(3, 10))})")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "assets/wordlists")
