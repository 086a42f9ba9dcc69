#!/usr/bin/env bash
# Regenerates assets/grids/*.map and assets/wordlists/*.txt. Deterministic:
# the same SCOWL package gives the same bytes.
# Needs: python3 (Debian's /usr/bin/python3), scowl.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
py=/usr/bin/python3
[ -x "$py" ] || py=python3
"$py" "$here/make_grids.py" "$root/assets/grids"
"$py" "$here/make_wordlists.py" "$root/assets/wordlists"
