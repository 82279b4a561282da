#!/usr/bin/env bash
# The folder order check passes on a tree whose includes point down and fails, naming the file and
# line, on one that includes a folder above its own or holds a folder outside the order.
set -euo pipefail
check="$1"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/core" "$tree/midi" "$tree/panel/sub"
printf '#include "core/A.h"\n' > "$tree/midi/B.h"
printf '#include "midi/B.h"\n#include <vector>\n#include "VorelBinaryData.h"\n' > "$tree/panel/sub/C.cpp"
"$check" "$tree" >/dev/null || { echo "a tree of downward includes was refused"; exit 1; }

printf '// the modulator\n  #  include "panel/sub/C.h"\n' > "$tree/midi/D.cpp"
if out="$("$check" "$tree")"; then echo "an upward include passed"; exit 1; fi
grep -q '^midi/D.cpp:2: includes panel/sub/C.h' <<<"$out" || { echo "unexpected report: $out"; exit 1; }
rm "$tree/midi/D.cpp"

mkdir -p "$tree/extras"
if "$check" "$tree" >/dev/null; then echo "a folder outside the order passed"; exit 1; fi
echo "the check passes downward includes and names upward ones"
