#!/usr/bin/env bash
# Runs the framework sample under its script, then checks its exit code, trace and pictures.
#   run-afx-sample.sh PROGRAM SCRIPT OUTDIR
set -uo pipefail
program=$1 script=$2 out=$3
rm -rf "$out" && mkdir -p "$out" && cd "$out" || exit 1
TIDEWICK_MACHINE="$out/machine" TIDEWICK_AUTOMATION="$script" TIDEWICK_TRACE="$out/trace.txt" "$program"
status=$?
# ExitInstance adds 3 to the quit code that destroying the main window posted.
if [ "$status" != 3 ]; then
  echo "the sample ended with status $status"; cat trace.txt; exit 1
fi
for line in 'create #100 "Sample"' \
            'message "Afx Sample" "An unsupported operation was attempted." -> OK' \
            'message "Afx Sample" "Hello, Zed" -> OK' \
            'destroy #100' \
            'exit 3'; do
  grep -qxF "$line" trace.txt || { echo "trace lacks: $line"; cat trace.txt; exit 1; }
done
# The frame's class is the framework's, named by its attributes alone.
grep -qE '^create class:Afx:[0-9a-f:]+ "Sample Frame"$' trace.txt || { echo "no frame in the trace"; cat trace.txt; exit 1; }
for png in afx-sample-page.png afx-sample-message.png; do
  [ -s "$png" ] || { echo "no $png"; exit 1; }
done
if command -v identify >/dev/null; then
  size=$(identify -format '%wx%h' afx-sample-page.png) || exit 1
  [ "$size" = 800x600 ] || { echo "afx-sample-page.png is $size"; exit 1; }
fi
echo "framework sample run: exit code, trace and pictures as expected"
