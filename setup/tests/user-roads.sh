#!/usr/bin/env bash
# The setup as a person meets it: install.exe started from the sample media in
# a fresh machine's CD-ROM drive, driven by a script, each road ending where
# it should, with the exit status it should.
#   user-roads.sh BINDIR OUTDIR
set -uo pipefail
bin=$1 out=$2
rm -rf "$out" && mkdir -p "$out" || exit 1
failures=0
root=$(cd "$(dirname "$0")/../.." && pwd)
machines=()
# What the machines still run (the scheduler) ends with the test.
trap 'for m in "${machines[@]}"; do "$root/tools/lib/end-machine" "$m"; done' EXIT
background='class:Afx:b:20008:0:20004'
question='Tidewick 4.0  installation not complete. Do you really want to exit Setup?'

fail() { echo "FAIL $name: $*"; failures=$((failures + 1)); }

# fresh NAME: a new machine with the media, in $machine.
fresh() {
  name=$1
  machine=$out/$name/machine
  machines+=("$machine")
  mkdir -p "$out/$name"
  "$bin/tw-mkmachine" "$machine" ${2:+--version "$2"} >/dev/null || { fail "mkmachine"; return 1; }
  "$bin/tw-mkmedia" "$machine/cdrom" >/dev/null || { fail "mkmedia"; return 1; }
}

# run STATUS [ARGS...] < SCRIPT: runs the setup from the media; the page lines
# of its trace in $pages.
run() {
  local want=$1; shift
  cat > "$out/$name/script.txt"
  rm -f "$out/$name/trace.txt"
  TIDEWICK_MACHINE=$machine TIDEWICK_AUTOMATION=$out/$name/script.txt TIDEWICK_TRACE=$out/$name/trace.txt \
    "$machine/cdrom/SETUP/install.exe" "$@" > "$out/$name/output.txt" 2>&1 < /dev/null
  local status=$?
  pages=$(grep -v 'class:' "$out/$name/trace.txt" 2>/dev/null)
  if [ "$status" != "$want" ]; then
    fail "exit status $status, not $want"; sed -n 1,40p "$out/$name/output.txt"
  fi
  if grep -q 'AddressSanitizer\|runtime error' "$out/$name/output.txt"; then
    fail "sanitizer report"; sed -n 1,40p "$out/$name/output.txt"
  fi
}

has() { grep -qF -- "$1" <<< "$pages" || fail "no line '$1' in the trace"; }

# Pages 102 to 104 answered with Next.
to104='wait #102
click 1
wait #128
click 1
wait #104
'
# On to the copy page, the stacker question answered with its Cancel.
to108="$to104"'click 1
wait #125
click 1
wait #106
click 1
wait #152
click 1
wait #143 600
click 2
'
# The background window closed as a person does: a click on it, then Alt+F4.
close_background="wait $background
point 0 700 560
key Alt+F4
"

# Closing the background on page 104 asks the page's question; No stays on
# the page, Yes ends on 116.
fresh close-on-104 && run 0 <<SCRIPT
$to104$close_background
expect-message "$question"
answer No
wait #104
$close_background
answer Yes
wait #116
click 1
SCRIPT
has "-> No"
has "-> Yes"
has 'create #116'
has 'exit 0'

# Closed while the files are copied: the copy page's own cancel, with its
# question, and the page lives until its work has stopped.
fresh close-while-copying && run 0 <<SCRIPT
$to108$close_background
expect-message "$question"
answer Yes
wait #116 600
click 1
SCRIPT
has 'create #116'
has 'exit 0'

# A script that fails on the last page ends the program with status 70, after
# the application has let go of its registry keys.
fresh failing-script && run 70 <<SCRIPT
${to108}wait #115 600
wait #999 5
SCRIPT

# Without agree.txt the report raised while the licence page is made stays
# up until it is answered, although the welcome page goes meanwhile.
fresh no-licence-text && rm -f "$machine/cdrom/SETUP/agree.txt" && run 0 <<SCRIPT
wait #102
click 1
wait #1544
expect 140 "File not found."
click 1
wait #128
click 2
answer Yes
wait #116
click 1
SCRIPT
has 'create #1544 "Warning"'
has 'exit 0'

# A destination whose files the platform could not name is refused on its
# page, and nothing is made under it.
long='C:\\TW'$(printf '\\\\%s' $(seq -w 1000 1050))
fresh long-destination && run 0 <<SCRIPT
${to104}type 1001 "$long"
click 1
expect-message "Invalid Path:\nSorry, but the path is too long. Choose a shorter one."
snapshot $out/long-destination/refused.png
answer OK
wait #104
type 1001 "C:\\\\TW"
click 1
wait #125
click 2
answer Yes
wait #116
click 1
SCRIPT
[ ! -e "$machine/drive_c/TW" ] || fail "a directory was made under the refused path"

# On the setup type page the keyboard reaches the three setup types: Enter
# chooses the one whose button has the focus (three tabs from Next: Custom).
fresh setup-type-keys && run 0 <<SCRIPT
${to104}click 1
wait #125
key Tab
key Tab
key Tab
snapshot $out/setup-type-keys/custom-focused.png window
key Enter
wait #127
click 2
answer Yes
wait #116
click 1
SCRIPT
has 'create #127'

# A program folder name longer than the uninstall log's readers take back is
# refused on its page.
fresh long-program-folder && run 0 <<SCRIPT
${to104}click 1
wait #125
click 1
wait #106
type 1006 "$(printf 'F%.0s' $(seq 1 50))"
click 1
expect-message "A program folder name can be at most 49 characters long.\n\nPlease type a shorter name."
answer OK
wait #106
type 1006 "$(printf 'F%.0s' $(seq 1 49))"
click 1
wait #152
click 2
answer Yes
wait #116
click 1
SCRIPT

# The sample media carry the programs packed: run from the source (/N) they
# say so at the start and end on 116, with nothing installed.
fresh run-from-source && run 0 /N <<SCRIPT
expect-message "Tidewick 4.0 cannot run from these disks: its program files are packed on them.\n\nRun Setup without /N to install Tidewick 4.0 on your hard disk."
answer OK
wait #116
click 1
SCRIPT
has 'create #116'
[ ! -e "$machine/drive_c/WINDOWS/twwin4.log" ] || fail "/N wrote an uninstall log"

# The installed notes application starts from the host's shell.
fresh installed-program && run 0 <<SCRIPT
${to108}wait #115 600
click 1
SCRIPT
has 'create #115'
printf 'wait "QMnotes - [Untitled1]" 30\nkey Alt+F4\nwait-gone "QMnotes - [Untitled1]"\n' > "$out/$name/notes.txt"
TIDEWICK_MACHINE=$machine TIDEWICK_AUTOMATION=$out/$name/notes.txt \
  "$machine/drive_c/TIDEWICK/qmnotes.exe" > "$out/$name/notes.out" 2>&1 < /dev/null ||
  { fail "the installed notes did not run"; cat "$out/$name/notes.out"; }

# Installed a second time, then uninstalled: one scheduler runs meanwhile,
# none after, and its program is gone.
schedulers() {
  local pid n=0
  for pid in $(ls /proc | grep -E '^[0-9]+$'); do
    [ "$(cut -d' ' -f3 "/proc/$pid/stat" 2>/dev/null)" = Z ] && continue
    { tr '\0' '\n' < "/proc/$pid/environ"; } 2>/dev/null | grep -qxF "TIDEWICK_MACHINE=$machine" || continue
    grep -q 'twsched' "/proc/$pid/cmdline" 2>/dev/null && n=$((n + 1))
  done
  echo "$n"
}
[ "$(schedulers)" = 1 ] || fail "$(schedulers) schedulers after the first install"
run 0 <<SCRIPT
${to108}wait #115 600
click 1
SCRIPT
sleep 0.5
[ "$(schedulers)" = 1 ] || fail "$(schedulers) schedulers after the second install"
run 0 /U <<SCRIPT
wait #1545
click 1
wait #1547 600
click 1
SCRIPT
has 'create #1547'
[ "$(schedulers)" = 0 ] || fail "a scheduler runs after the uninstall"
[ ! -e "$machine/drive_c/TIDEWICK/twsched.exe" ] || fail "twsched.exe is left behind"

# On NT 3.51 the Program Manager item "Uninstall Tidewick 4.0" starts the
# installed unsetup.exe, which starts the setup's uninstall from a copy in the
# temporary directory; that uninstall removes the product and unsetup.exe.
fresh uninstall-item nt351 && run 0 <<SCRIPT
${to108}wait #115 600
click 1
SCRIPT
item=$(grep -A1 '^Name=Uninstall Tidewick 4.0' "$machine/drive_c/WINDOWS/QUENMARK.GRP" | sed -n 's/^CommandLine=//p' | tr -d '\r')
[ "$item" = 'C:\TIDEWICK\unsetup.exe' ] || fail "the uninstall item runs '$item'"
TIDEWICK_MACHINE=$machine "$machine/drive_c/TIDEWICK/unsetup.exe" < /dev/null > /dev/null 2>&1 || fail "unsetup.exe did not start"
started=
for _ in $(seq 1 100); do
  for pid in $(ls /proc | grep -E '^[0-9]+$'); do
    env=$( { tr '\0' '\n' < "/proc/$pid/environ"; } 2>/dev/null) || continue
    grep -qxF "TIDEWICK_MACHINE=$machine" <<< "$env" || continue
    started=$(sed -n 's/^TIDEWICK_COMMAND_LINE=//p' <<< "$env" | grep 'install.exe')
    [ -n "$started" ] && break 2
  done
  sleep 0.1
done
[ "$started" = '"C:\WINDOWS\TEMP\TWUNSET\install.exe" /U /D:C:\TIDEWICK' ] || fail "unsetup.exe started '$started'"
# That uninstall waits for a person; the same command is driven here.
"$root/tools/lib/end-machine" "$machine"
cat > "$out/$name/uninstall.txt" <<SCRIPT
wait #1545
click 1
wait #1547 600
click 1
SCRIPT
(cd "$machine/drive_c/WINDOWS/TEMP/TWUNSET" &&
  TIDEWICK_MACHINE=$machine TIDEWICK_AUTOMATION=$out/$name/uninstall.txt ./install.exe /U '/D:C:\TIDEWICK' \
    > "$out/$name/uninstall.out" 2>&1 < /dev/null) || { fail "the uninstall failed"; tail -20 "$out/$name/uninstall.out"; }
[ ! -e "$machine/drive_c/TIDEWICK/unsetup.exe" ] || fail "unsetup.exe is left behind"
[ ! -e "$machine/drive_c/TIDEWICK/qmnotes.exe" ] || fail "the product is left behind"
[ ! -e "$machine/drive_c/WINDOWS/QUENMARK.GRP" ] || fail "the program group is left behind"

[ "$failures" = 0 ] || exit 1
echo "user roads: all as expected"
