#!/usr/bin/env bash
# Regenerates assets/sounds/*.ogg (46 files) and assets/music/*.ogg (2 files).
#   tools/audio/generate.sh            everything
#   tools/audio/generate.sh --only pop sting3 1   just those stems
# Needs /usr/bin/python3 with python3-numpy and python3-scipy, and oggenc (vorbis-tools).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
python=${PYTHON:-/usr/bin/python3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$python" "$here/render.py" "$work" "$@"

mkdir -p "$root/assets/sounds" "$root/assets/music"
for wav in "$work"/sounds/*.wav "$work"/music/*.wav; do
    [ -e "$wav" ] || continue
    kind=$(basename "$(dirname "$wav")")
    stem=$(basename "$wav" .wav)
    # A serial number fixed per file keeps reruns byte for byte the same.
    serial=$(( $(printf '%s/%s' "$kind" "$stem" | cksum | cut -d' ' -f1) % 2147483647 ))
    oggenc -Q -q 4 -s "$serial" -o "$root/assets/$kind/$stem.ogg" "$wav"
done
