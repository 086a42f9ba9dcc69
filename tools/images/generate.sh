#!/usr/bin/env bash
# Writes every image into assets/graphics/, the window icon assets/zunda.ico and
# the contact sheet docs/contact-sheet.png. Needs Debian's python3-cairo,
# python3-pil and python3-numpy for /usr/bin/python3, the fonts-league-spartan package,
# and fonts-dejavu-core for the contact sheet's labels.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
/usr/bin/python3 "$here/generate.py" "$root/assets"
if [ -f "$here/contact_sheet.py" ]; then
    /usr/bin/python3 "$here/contact_sheet.py" "$root"
fi
