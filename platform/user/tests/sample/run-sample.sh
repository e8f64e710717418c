#!/usr/bin/env bash
# Runs the sample program under its script, then checks the trace and pictures.
#   run-sample.sh PROGRAM SCRIPT OUTDIR
set -uo pipefail
program=$1 script=$2 out=$3
rm -rf "$out" && mkdir -p "$out" && cd "$out" || exit 1
TIDEWICK_MACHINE="$out/machine" TIDEWICK_AUTOMATION="$script" TIDEWICK_TRACE="$out/trace.txt" "$program"
status=$?
if [ "$status" != 0 ]; then
  echo "the sample ended with status $status"; exit 1
fi
expected='create #101 "Sample"
message "Sample" "Say hello to World?" -> Yes
destroy #101
exit 0'
if [ "$(cat trace.txt)" != "$expected" ]; then
  echo "unexpected trace:"; cat trace.txt; exit 1
fi
for png in sample-dialog.png sample-message.png sample-window.png; do
  [ -s "$png" ] || { echo "no $png"; exit 1; }
done
if command -v identify >/dev/null; then
  size=$(identify -format '%wx%h' sample-dialog.png) || exit 1
  [ "$size" = 800x600 ] || { echo "sample-dialog.png is $size"; exit 1; }
fi
echo "sample run: trace and pictures as expected"
