#!/usr/bin/env bash
# Runs the setup program from the shell under a script: the uninstall road
# cancelled at its confirmation, ending on page 179.
#   run-install.sh PROGRAM MKMACHINE OUTDIR
set -uo pipefail
program=$1 mkmachine=$2 out=$3
rm -rf "$out" && mkdir -p "$out" && cd "$out" || exit 1
"$mkmachine" "$out/machine" >/dev/null || { echo "mkmachine failed"; exit 1; }
cat > script.txt <<'SCRIPT'
wait #1545
snapshot confirm.png
click 2
expect-message "Tidewick 4.0  Uninstallation not complete. Do you really want to exit Unsetup?"
answer Yes
wait #179
click 1
SCRIPT
TIDEWICK_MACHINE="$out/machine" TIDEWICK_AUTOMATION=script.txt TIDEWICK_TRACE="$out/trace.txt" "$program" /U /T:4242
status=$?
if [ "$status" != 0 ]; then
  echo "install ended with status $status"; exit 1
fi
pages=$(grep -v 'class:' trace.txt)
expected='create #1545 "Removing Tidewick 4.0"
message "Tidewick 4.0 Setup" "Tidewick 4.0  Uninstallation not complete. Do you really want to exit Unsetup?" -> Yes
create #179 "Tidewick 4.0 Unsetup"
destroy #1545
destroy #179
journal PostThreadMessage 4242 1338 0 0
exit 0'
if [ "$pages" != "$expected" ]; then
  echo "unexpected trace:"; cat trace.txt; exit 1
fi
[ -s confirm.png ] || { echo "no confirm.png"; exit 1; }
echo "install run: trace as expected"
