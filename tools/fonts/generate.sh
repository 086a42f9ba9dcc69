#!/usr/bin/env bash
# Regenerates assets/fonts/*.png and *.ini. Deterministic for a given set of
# font packages and Pillow version.
# Needs: python3-pil, python3-numpy (for /usr/bin/python3), fonts-bebas-neue,
# fonts-league-spartan, fonts-comfortaa.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
py=/usr/bin/python3
[ -x "$py" ] || py=python3
"$py" "$here/make_fonts.py" "$root/assets/fonts"
