#!/usr/bin/env bash
# Runs the notes program under its script on a fresh machine, then checks its
# exit code, trace, pictures and the settings it wrote.
#   run-qmnotes-script.sh PROGRAM MKMACHINE SCRIPT OUTDIR
set -uo pipefail
program=$1 mkmachine=$2 script=$3 out=$4
rm -rf "$out" && mkdir -p "$out" && cd "$out" || exit 1
"$mkmachine" "$out/machine" >/dev/null || { echo "no machine"; exit 1; }
TIDEWICK_MACHINE="$out/machine" TIDEWICK_AUTOMATION="$script" TIDEWICK_TRACE="$out/trace.txt" "$program"
status=$?
if [ "$status" != 0 ]; then
  echo "the program ended with status $status"; cat trace.txt; exit 1
fi
for line in 'create #105 ""' 'destroy #105' 'create #512 "About Quenmark Notes"' 'destroy #512' \
            'create #1540 "Find"' 'destroy #1540' 'create #1536 "Save As"' 'destroy #1536' \
            'message "QMnotes" "Save changes to Untitled1?" -> No' 'exit 0'; do
  grep -qxF "$line" trace.txt || { echo "trace lacks: $line"; cat trace.txt; exit 1; }
done
for png in qmnotes-splash.png qmnotes-note.png qmnotes-about.png qmnotes-window-menu.png; do
  [ -s "$png" ] || { echo "no $png"; exit 1; }
done
# Find Next in the dialog and F3 in the note each searched in vain, once.
if [ "$(grep -cxF 'beep 16' trace.txt)" != 2 ]; then echo "not two searches"; cat trace.txt; exit 1; fi
# The placement is written when the main window closes; unchanged settings are not.
grep -q '"WindowPos"=' machine/user.reg || { echo "no WindowPos in the registry"; exit 1; }
if grep -q '"TabStops"=' machine/user.reg; then echo "an unchanged setting was written"; exit 1; fi
# Pointed at a folder that is no machine, the program says so and fails.
TIDEWICK_MACHINE="$out/no-machine" "$program" </dev/null >/dev/null 2>"$out/wrong-machine.txt"
status=$?
if [ "$status" = 0 ] || [ "$status" -ge 128 ] || ! grep -q "no machine at $out/no-machine" "$out/wrong-machine.txt" ||
   grep -q terminate "$out/wrong-machine.txt"; then
  echo "a wrong machine gave status $status:"; cat "$out/wrong-machine.txt"; exit 1
fi
echo "notes program run: exit code, trace, pictures and settings as expected"
