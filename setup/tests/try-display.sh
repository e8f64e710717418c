#!/usr/bin/env bash
# tools/try with a display, as a person runs it: on an Xvfb screen the wizard
# shows in a real window, every page is answered from the keyboard through
# xdotool, and tools/try's output goes through a pipe, which must end when it
# has printed its report, with the product installed and nothing of the
# machine left running. Skipped (77) without Xvfb or xdotool.
#   try-display.sh BUILDDIR OUTDIR
set -uo pipefail
build=$1 out=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
done
rm -rf "$out" && mkdir -p "$out" || exit 1
machine=$out/machine
xvfb=
try=
cleanup() {
  [ -n "$try" ] && kill "$try" 2>/dev/null
  [ -d "$machine" ] && "$root/tools/lib/end-machine" "$machine"
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
}
trap cleanup EXIT

# A display number of its own, far from the ones other tests' servers take;
# Xvfb says on the pipe when it is ready.
for _ in 1 2 3 4 5 6 7 8; do
  candidate=$((2000 + RANDOM % 27000))
  exec 3< <(Xvfb ":$candidate" -displayfd 1 -screen 0 1024x768x24 -nolisten tcp 2> "$out/xvfb.log" & echo "pid $!")
  number=
  while read -r -t 20 line <&3; do
    case $line in
      pid\ *) xvfb=${line#pid } ;;
      *) number=$line ;;
    esac
    [ -n "$xvfb" ] && [ -n "$number" ] && break
  done
  exec 3<&-
  [ -n "$number" ] && break
  kill "$xvfb" 2>/dev/null
  xvfb=
done
[ -n "$xvfb" ] || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=:$number SDL_VIDEODRIVER=x11
unset WAYLAND_DISPLAY TIDEWICK_HEADLESS TIDEWICK_AUTOMATION TIDEWICK_TRACE

{ TIDEWICK_MACHINE=$machine TW_BUILD_DIR=$build "$root/tools/try" 2> "$out/try.err"; echo $? > "$out/try.status"; } |
  cat > "$out/try.out" &
try=$!

# The host window takes the caption of the page shown.
title() { xdotool search --name . 2>/dev/null | head -n 1 | xargs -r xdotool getwindowname 2>/dev/null; }
answer() {
  local want=$1 i
  for i in $(seq 1 300); do
    [ "$(title)" = "$want" ] && { sleep 0.5; xdotool key Return; sleep 1; return 0; }
    sleep 0.2
  done
  echo "FAIL: no page '$want' (the window says '$(title)')"
  return 1
}
ok=1
for page in "Welcome" "Quenmark Licensing Agreement" "Tidewick 4.0 Setup" "Tidewick 4.0 Setup" "Select Program Group" \
            "Start Copying Files" "Stacker Settings"; do
  answer "$page" || { ok=0; break; }
done
# The finish page comes once the program items exist.
if [ "$ok" = 1 ]; then
  for i in $(seq 1 600); do
    [ -e "$machine/drive_c/WINDOWS/Start Menu/Programs/Quenmark/Tidewick Notes.lnk" ] && break
    sleep 0.2
  done
  answer "Tidewick 4.0 Setup" || ok=0
fi

# The pipe ends when tools/try has printed its report.
for i in $(seq 1 300); do
  kill -0 "$try" 2>/dev/null || break
  sleep 0.2
done
if kill -0 "$try" 2>/dev/null; then
  echo "FAIL: tools/try did not return through its pipe"; ok=0
else
  try=
  [ "$(cat "$out/try.status" 2>/dev/null)" = 0 ] || { echo "FAIL: tools/try failed"; ok=0; }
fi
[ -f "$machine/drive_c/TIDEWICK/qmnotes.exe" ] || { echo "FAIL: the product is not installed"; ok=0; }
grep -q '^create #115 ' "$out/try.out" || { echo "FAIL: no finish page in the report"; ok=0; }
tail -n 1 "$out/try.out" | grep -q 'qmnotes.exe$' || { echo "FAIL: the last line does not open the notes"; ok=0; }
for pid in $(ls /proc | grep -E '^[0-9]+$'); do
  env=$( { tr '\0' '\n' < "/proc/$pid/environ"; } 2>/dev/null) || continue
  if grep -q '^TIDEWICK_PROGRAM=' <<< "$env" && grep -qxF "TIDEWICK_MACHINE=$machine" <<< "$env" &&
     [ "$(cut -d' ' -f3 "/proc/$pid/stat" 2>/dev/null)" != Z ]; then
    echo "FAIL: process $pid of the machine still runs"; ok=0
  fi
done
if [ "$ok" != 1 ]; then
  echo "--- tools/try's output"; cat "$out/try.out"; echo "--- its errors"; tail -n 40 "$out/try.err"
  exit 1
fi
echo "tools/try with a display: installed, returned through its pipe, nothing left running"
