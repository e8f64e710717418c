#!/usr/bin/env bash
# A new user's road on Windows 3.1: SETUP16.EXE started from the sample media
# in D:\SETUP of a fresh machine (with a RAM disk as B:), every page from the
# splash to the finish, Video for Windows installed through the run-and-wait
# library and Win32s skipped; then SETUP16.EXE /U removes the product again.
# Last, on a machine with a very old Win32s, page 137 from the read-only
# medium: its removal batch goes to the temporary directory.
#   run-media16.sh BINDIR OUTDIR
set -uo pipefail
bin=$1 out=$2
rm -rf "$out" && mkdir -p "$out/pictures" && cd "$out" || exit 1
machine=$out/machine
group=
# The machine's Program Manager, started by the setup, goes with the test.
finish() { [ -n "$group" ] && kill -TERM -- "-$group" 2>/dev/null; }
trap finish EXIT
fail() { echo "$1"; [ -f "$2" ] && cat "$2"; exit 1; }

"$bin/tw-mkmachine" "$machine" --version 31 >/dev/null || fail "mkmachine failed"
mkdir "$machine/ramdisk"
sed -i 's/^\[drives\]\r$/[drives]\r\nB=ramdisk,6,,1,0\r/' "$machine/machine.ini"
grep -q "^B=ramdisk" "$machine/machine.ini" || fail "no RAM disk" "$machine/machine.ini"
"$bin/tw-mkmedia" "$machine/cdrom" || fail "mkmedia failed"
fresh=$(cd "$machine/drive_c" && find . -type f -exec md5sum {} + | sort -k2)

# Runs the setup in a process group of its own, so that what it starts can
# be ended with the test; its output goes to a file that nothing holds open.
run() {
  local script=$1 trace=$2; shift 2
  setsid env TIDEWICK_MACHINE="$machine" TIDEWICK_AUTOMATION="$script" TIDEWICK_TRACE="$trace" \
    "$machine/cdrom/SETUP/SETUP16.EXE" "$@" >"$trace.out" 2>&1 &
  local pid=$!
  [ -z "$group" ] && group=$pid
  wait "$pid"
}

cat > install.txt <<'SCRIPT'
wait #102 600
snapshot pictures/02-welcome.png
click 1
wait #128
snapshot pictures/03-licence.png
click 1
# The first fixed disk, never the RAM disk B:.
wait #104
expect 1001 C:\TIDEWICK
snapshot pictures/04-destination.png
click 1
wait #125
snapshot pictures/05-setup-type.png
click 1
wait #106
snapshot pictures/06-program-group.png
click 1
wait #156
snapshot pictures/07-summary.png
click 1
wait #143
snapshot pictures/08-stacker.png
click 2
wait #129 600
snapshot pictures/09-subsystems.png
expect-checked 1022 on
expect-checked 1025 on
check 1025 off
click 1
# Video for Windows' setup runs and is waited for; then the question.
expect-message "This Product will not work without Win32s version 1.30c.\nIf you do not install Win32s version 1.30c,\n you will not be able to use this product until you do.\nDo you still wish to skip Win32s installation?"
answer Yes
wait #115
snapshot pictures/10-finish.png
click 1
SCRIPT
run install.txt install-trace.txt || fail "the install ended with status $?" install-trace.txt.out
pages=$(grep -E '^(create #|message|exit)' install-trace.txt | sed 's/ ->.*//; s/ "This Product.*//')
expected='create #132 ""
create #102 "Welcome"
create #128 "Quenmark Licensing Agreement"
create #104 "Tidewick 4.0 Setup"
create #125 "Tidewick 4.0 Setup"
create #106 "Select Program Group"
create #156 "Start Copying Files"
create #108 ""
create #143 "Stacker Settings"
create #129 "Windows Sub-systems Installation"
message "Tidewick 4.0 Setup"
create #115 "Tidewick 4.0 Setup"
exit 0'
pages=$(echo "$pages" | grep -v '^create #162')
[ "$pages" = "$expected" ] || { echo "unexpected install road:"; echo "$pages"; cat install-trace.txt; exit 1; }
c=$machine/drive_c
for file in TIDEWICK/twwin.hlp TIDEWICK/qmnotes.exe "TIDEWICK/My Calendars/mycal.cal" WINDOWS/twwin4.log \
            WINDOWS/SYSTEM/msvideo.dll; do
  [ -f "$c/$file" ] || fail "no $file after the install" install-trace.txt
done
[ ! -e "$c/WINDOWS/SYSTEM/w32sys.dll" ] || fail "Win32s was installed although skipped"
tr -d '\r' < "$c/WINDOWS/TWWin40.ini" | grep -qx 'PathToTools=C:\\TIDEWICK\\Tools' || fail "no tools path" "$c/WINDOWS/TWWin40.ini"
grep -q '^\[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\.twp\]' "$machine/system.reg" || fail "no file type" "$machine/system.reg"

cat > uninstall.txt <<'SCRIPT'
wait #1545 600
snapshot pictures/11-remove.png
click 1
wait #1547 600
snapshot pictures/12-removed.png
click 1
SCRIPT
run uninstall.txt uninstall-trace.txt /U || fail "the uninstall ended with status $?" uninstall-trace.txt.out
pages=$(grep -E '^(create #|exit)' uninstall-trace.txt)
expected='create #1545 "Removing Tidewick 4.0"
create #114 "Tidewick 4.0 Unsetup"
create #1546 "Tidewick 4.0 Unsetup"
create #1547 "Tidewick 4.0 Setup"
exit 0'
[ "$pages" = "$expected" ] || { echo "unexpected uninstall road:"; echo "$pages"; cat uninstall-trace.txt; exit 1; }

# C: is the fresh machine's again but for what stays by design: the user's
# calendar with its folders, Program Manager's own files and the Video for
# Windows that page 129 installed for the whole system.
after=$(cd "$c" && find . -type f -exec md5sum {} + | sort -k2 |
  grep -v -e ' ./TIDEWICK/My Calendars/mycal.cal$' -e ' ./WINDOWS/progman.ini$' -e ' ./WINDOWS/[A-Z]*\.GRP$' \
          -e ' ./WINDOWS/SYSTEM/msvideo.dll$')
[ "$after" = "$fresh" ] || { echo "C: differs from a fresh machine:"; diff <(echo "$fresh") <(echo "$after"); exit 1; }
# A very old Win32s (build 141) in its own directory.
machine=$out/machine137
"$bin/tw-mkmachine" "$machine" --version 31 >/dev/null || fail "mkmachine failed"
"$bin/tw-mkmedia" "$machine/cdrom" || fail "mkmedia failed"
c=$machine/drive_c
mkdir -p "$c/WINDOWS/SYSTEM/WIN32S"
cp "$machine/cdrom/SETUP/WIN32S/DISK1/W32SYS.DLL" "$c/WINDOWS/SYSTEM/w32sys.dll"
sed -i 's/^drivers=mmsystem.dll\r\?$/drivers=mmsystem.dll winmm16.dll\r/; s/^\[386Enh\]\r\?$/[386Enh]\r\ndevice=C:\\WINDOWS\\SYSTEM\\WIN32S\\W32S.386\r/' \
  "$c/WINDOWS/SYSTEM.INI"
grep -q 'W32S.386' "$c/WINDOWS/SYSTEM.INI" || fail "no Win32s line to remove" "$c/WINDOWS/SYSTEM.INI"
cat > old-win32s.txt <<'SCRIPT'
wait #137 600
snapshot pictures/13-old-win32s.png
expect-checked 1025 on
click 1
SCRIPT
TW_WIN32S_BUILD=141 run old-win32s.txt old-win32s-trace.txt || fail "page 137 ended with status $?" old-win32s-trace.txt.out
grep -qx 'journal ExitWindowsExec C:\\COMMAND.COM /c C:\\WINDOWS\\TEMP\\delwin32.bat' old-win32s-trace.txt ||
  fail "the batch was not run from the temporary directory" old-win32s-trace.txt
[ "$(head -n 2 "$c/WINDOWS/TEMP/delwin32.bat")" = $'C:\r\ndeltree /Y \\WINDOWS\\SYSTEM\\WIN32S\r' ] ||
  fail "unexpected batch" "$c/WINDOWS/TEMP/delwin32.bat"
! grep -qi -e 'W32S.386' -e 'winmm16' "$c/WINDOWS/SYSTEM.INI" || fail "SYSTEM.INI still loads the old Win32s" "$c/WINDOWS/SYSTEM.INI"
echo "setup16 from the media: install, uninstall and the old Win32s's removal as expected"
