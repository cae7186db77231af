#!/usr/bin/env bash
# Renders every layout and element-tree animation of the resource tree with
# the desktop program's previewer and joins the screenshots into one sheet.
#   tools/layoutsheet/make_sheet.sh BUILD_DIR [OUT.png] [FILE...]
# Without FILEs: every gres/ui/*.gui and gres/ani/*.ani of BUILD_DIR/res.
set -euo pipefail
build="${1:?build dir}"
out="${2:-$build/layouts/sheet.png}"
shift $(( $# > 1 ? 2 : 1 ))
shots="$build/layouts"
mkdir -p "$shots"
files=("$@")
if [[ ${#files[@]} -eq 0 ]]; then
  for f in "$build"/res/gres/ui/*.gui "$build"/res/gres/ani/*.ani; do files+=("gres/${f#"$build"/res/gres/}"); done
fi
pngs=()
for f in "${files[@]}"; do
  png="$shots/$(basename "$f").png"
  # Frame 40 at the fixed 1/60 s step: entry animations have settled.
  "$build/bin/fishgame" --headless --res-dir "$build/res" --preview "$f" --frames 40 --screenshot "$png" \
    >/dev/null 2>&1 || echo "layoutsheet: $f failed" >&2
  pngs+=("$png")
done
"$build/bin/layoutsheet" "$out" 4 480 "${pngs[@]}"
echo "$out"
