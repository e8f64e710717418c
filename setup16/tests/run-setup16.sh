#!/usr/bin/env bash
# Runs the 16-bit setup program from the shell on a Windows 3.1 machine whose
# file sharing is off: the file-sharing page adds SHARE to AUTOEXEC.BAT, the
# restart is journalled and the session ends the program.
#   run-setup16.sh PROGRAM MKMACHINE STANDINDIR OUTDIR
set -uo pipefail
program=$1 mkmachine=$2 standins=$3 out=$4
rm -rf "$out" && mkdir -p "$out" && cd "$out" || exit 1
"$mkmachine" "$out/machine" --version 31 >/dev/null || { echo "mkmachine failed"; exit 1; }
mkdir -p "$out/machine/drive_c/SETUP/WIN32S/DISK1"
cp "$standins/iniupd.dll" "$out/machine/drive_c/SETUP/WIN32S/DISK1/INIUPD.DLL"
cat > script.txt <<'SCRIPT'
wait #136
snapshot share.png
expect-checked 1022 on
click 1
SCRIPT
TW_SHARE_ENABLED=0 TIDEWICK_MACHINE="$out/machine" TIDEWICK_AUTOMATION=script.txt TIDEWICK_TRACE="$out/trace.txt" \
  "$program" /D:C:\\SETUP /T:77
status=$?
if [ "$status" != 0 ]; then
  echo "setup16 ended with status $status"; cat trace.txt; exit 1
fi
pages=$(grep -v 'class:' trace.txt)
expected='create #132 ""
create #136 "Warning"
destroy #132
journal ExitWindows 67
exit 0'
if [ "$pages" != "$expected" ]; then
  echo "unexpected trace:"; cat trace.txt; exit 1
fi
grep -q $'^rem Added By Tidewick 4.0 Setup\r$' "$out/machine/drive_c/AUTOEXEC.BAT" || { echo "no SHARE in AUTOEXEC.BAT"; exit 1; }
[ -s share.png ] || { echo "no share.png"; exit 1; }
echo "setup16 run: trace as expected"
