#!/usr/bin/env bash
# Regenerates every file under assets/ from the generators in tools/.
# Needs the generator packages listed in tools/README.md (not needed to build the game).
set -euo pipefail
cd "$(dirname "$0")"
for part in images fonts data audio; do
    if [ -x "$part/generate.sh" ]; then
        echo "== $part"
        "./$part/generate.sh"
    fi
done
