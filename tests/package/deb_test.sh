#!/usr/bin/env bash
# The Debian package on this machine: cpack builds it from the build folder
# (lint_test.sh checks what is in it); apt-get installs it; a user's login
# shell finds `orvel` in /usr/games and root's does not; the installed
# command, started from another folder, shows the flower and ends with Esc;
# then apt-get removes the package and none of its files may be left.
# Needs root (skips otherwise) and leaves an orvel package installed by
# someone else alone.
# Usage: deb_test.sh BUILD_DIR SOURCE_DIR
set -u
BUILD_DIR=$1
SOURCE_DIR=$2
. "$SOURCE_DIR/tests/package/lib.sh"
need_display
[ "$(id -u)" -eq 0 ] || skip "installing the .deb needs root (run script/test as root, or see README: Install)"
command -v apt-get >/dev/null 2>&1 || skip "no apt-get: not a Debian system"
if dpkg-query -W -f='${Status}' orvel 2>/dev/null | grep -q 'install ok installed'; then
  skip "an orvel package is already installed; this test would replace and remove it"
fi

tmp=$(mktemp -d /tmp/orvel-deb-XXXXXX)
installed=0
cleanup() {
  orvel_kill
  if [ "$installed" = 1 ]; then
    DEBIAN_FRONTEND=noninteractive timeout 120 apt-get remove -y -qq -o DPkg::Lock::Timeout=60 orvel >/dev/null 2>&1 ||
      dpkg --remove orvel >/dev/null 2>&1
  fi
  rm -rf "$tmp"
  [ -n "$dhome" ] && rm -rf "$dhome"
}
dhome=""
trap cleanup EXIT

make_deb "$tmp/out" || finish
deb=$DEB

if ! (cd "$tmp/out" && DEBIAN_FRONTEND=noninteractive timeout 180 apt-get install -y -qq -o DPkg::Lock::Timeout=60 "./${deb##*/}") \
  >"$tmp/apt.log" 2>&1; then
  cat "$tmp/apt.log"
  fail "apt-get install ./${deb##*/}"
  finish
fi
installed=1
pass "apt-get install ./${deb##*/}"
# What the package put on this machine, to look for after removal.
dpkg-query -L orvel | grep -v '^/\.$' >"$tmp/files"
check "dpkg lists $PACKAGE_COMMAND as the package's" grep -qxF "$PACKAGE_COMMAND" "$tmp/files"

# The command as a user's login shell finds it (PATH from /etc/profile),
# and as root's does not: Debian keeps games off root's PATH.
user_path=$(runuser -u nobody -- env -i bash -lc 'command -v orvel' 2>/dev/null)
[ "$user_path" = "$PACKAGE_COMMAND" ] && pass "a user's login shell finds orvel at $user_path" ||
  fail "a user's login shell finds orvel at $PACKAGE_COMMAND, not at '$user_path'"
root_path=$(env -i HOME=/root bash -lc 'command -v orvel' 2>/dev/null)
[ -z "$root_path" ] && pass "root's login shell does not find orvel" ||
  fail "root's login shell finds orvel at '$root_path' (a game's command is for users)"
# XScreenSaver puts its hacks folder before the PATH it was started with;
# with the PATH systemd gives a user's services (no /usr/games) the
# programs line's "orvel" is the link there, and it runs the program.
hack_path=$(runuser -u nobody -- env -i PATH=/usr/libexec/xscreensaver:/usr/bin:/bin sh -c 'command -v orvel' 2>/dev/null)
[ "$hack_path" = /usr/libexec/xscreensaver/orvel ] && pass "the daemon's hacks folder finds orvel at $hack_path" ||
  fail "the daemon's hacks folder finds orvel at /usr/libexec/xscreensaver/orvel, not at '$hack_path'"
hack_version=$(runuser -u nobody -- env -i PATH=/usr/bin:/bin /usr/libexec/xscreensaver/orvel --version 2>&1)
[ "$hack_version" = "$(cd / && "$PACKAGE_COMMAND" --version)" ] && pass "the hacks folder's orvel runs the program: $hack_version" ||
  fail "the hacks folder's orvel runs the program, not: $hack_version"
# Some images tell dpkg to drop manual pages (path-exclude in
# /etc/dpkg/dpkg.cfg.d); then there is no page to find.
if grep -qs 'path-exclude.*/usr/share/man' /etc/dpkg/dpkg.cfg.d/*; then
  echo "note: dpkg here excludes /usr/share/man; the manual page is not installed"
elif command -v man >/dev/null 2>&1; then
  check "man finds the compressed page in section 6" \
    test "$(man -w 6 orvel 2>/dev/null)" = /usr/share/man/man6/orvel.6.gz
else
  check "the manual page is installed" test -f /usr/share/man/man6/orvel.6.gz
fi

# The installed command, by the path the user's shell found, started from a
# folder without the images.
mkdir -p "$tmp/elsewhere" "$BUILD_DIR/e2e-shots"
cd "$tmp/elsewhere" || exit 1
# The installed command answers --version without a display, as a user
# runs it, and started from here it finds its images and shows the flower.
check_installed_orvel() {
  local want version
  want="orvel $(dpkg-deb -f "$deb" Version)"
  version=$(runuser -u nobody -- env -i bash -lc 'orvel --version' 2>&1)
  [ "$version" = "$want" ] && pass "orvel --version as a user: $version" ||
    fail "orvel --version as a user printed '$version', not '$want'"
  check_running_orvel /usr/share/orvel "$BUILD_DIR/e2e-shots/package-deb.png" "$1"
}
check_installed_orvel "${user_path:-$PACKAGE_COMMAND}"

# The real daemon as a user starts it: as that user, with the PATH systemd
# gives a user's services (no /usr/games), on a file that
# orvel --add-to-xscreensaver made, Orvel's entry picked. The daemon puts
# its hacks folder on the PATH of what it runs, so the line's "orvel" is the
# package's link there.
# Whether a process still runs: one that has ended but that its parent
# (the daemon) has not reaped yet is a zombie, which kill -0 still finds.
runs() {
  local state
  state=$(sed -n 's/^.*) \(.\).*/\1/p' "/proc/$1/stat" 2>/dev/null)
  [ -n "$state" ] && [ "$state" != Z ]
}

check_daemon_runs_orvel() {
  local said daemon_pid saver="" i
  if ! command -v xscreensaver >/dev/null 2>&1 || ! command -v xscreensaver-command >/dev/null 2>&1; then
    echo "note: xscreensaver is not installed (script/bootstrap installs it); the daemon's run is not checked"
    return
  fi
  # A home the user nobody may enter: $tmp is for root alone.
  dhome=$(mktemp -d /tmp/orvel-daemon-home-XXXXXX) && chown nobody:nogroup "$dhome"
  said=$(cd / && runuser -u nobody -- env -i HOME="$dhome" PATH=/usr/bin:/bin "$PACKAGE_COMMAND" --add-to-xscreensaver 2>&1)
  [ "$said" = "added Orvel to ~/.xscreensaver; open xscreensaver-settings to choose it" ] &&
    pass "orvel --add-to-xscreensaver as a user with no file: $said" ||
    fail "orvel --add-to-xscreensaver as a user with no file said: $said"
  # The daemon's own choices for a quiet test go before the list.
  { printf 'mode: one\nselected: 0\nlock: False\nsplash: False\nfade: False\nunfade: False\ntimeout: 0:30:00\n'
    cat "$dhome/.xscreensaver"; } >"$dhome/made" && runuser -u nobody -- cp "$dhome/made" "$dhome/.xscreensaver"
  command -v xhost >/dev/null 2>&1 && xhost +SI:localuser:nobody >/dev/null 2>&1
  setpriv --reuid=nobody --regid=nogroup --clear-groups env -i HOME="$dhome" PATH=/usr/bin:/bin \
    DISPLAY="$DISPLAY" LIBGL_ALWAYS_SOFTWARE=1 xscreensaver -no-splash -verbose >"$tmp/daemon.log" 2>&1 &
  daemon_pid=$!
  for i in $(seq 1 100); do xscreensaver-command -version >/dev/null 2>&1 && break; sleep 0.1; done
  xscreensaver-command -activate >/dev/null 2>&1
  for i in $(seq 1 100); do
    saver=$(pgrep -u nobody -x -f '/usr/lib/orvel/orvel --root' | head -n 1)
    [ -n "$saver" ] && break
    sleep 0.1
  done
  if [ -n "$saver" ]; then
    pass "with PATH /usr/bin:/bin the daemon ran the programs line's orvel: /usr/lib/orvel/orvel --root (pid $saver)"
    sleep 3
    runs "$saver" && pass "and it still draws 3 s later" || fail "Orvel ended within 3 s of the activation"
    xscreensaver-command -deactivate >/dev/null 2>&1
    # A loaded machine may take a while; 10 s is the tests' margin for an end.
    for i in $(seq 1 200); do runs "$saver" || break; sleep 0.05; done
    runs "$saver" && fail "Orvel still runs after the daemon's deactivate" || pass "Orvel ended on deactivate"
    # An end by the signal the daemon sent is a normal one in its log.
    local ended=""
    for i in $(seq 1 40); do
      ended=$(grep -E "pid $saver.*(exited|terminated|abnormal|SIG)" "$tmp/daemon.log" | tail -n 1)
      [ -n "$ended" ] && break
      sleep 0.1
    done
    if [ -z "$ended" ]; then
      echo "note: the daemon logged nothing of Orvel's end: $(grep "pid $saver" "$tmp/daemon.log" | tail -n 1)"
    elif grep -q abnormal <<<"$ended"; then
      fail "the daemon logged Orvel's end as abnormal: $ended"
    else
      pass "the daemon's log of Orvel's end: ${ended#*: *: }"
    fi
  else
    fail "with PATH /usr/bin:/bin the daemon did not run Orvel: $(grep -i 'orvel' "$tmp/daemon.log" | tail -n 3 | paste -sd' ')"
  fi
  xscreensaver-command -exit >/dev/null 2>&1
  for i in $(seq 1 50); do kill -0 "$daemon_pid" 2>/dev/null || break; sleep 0.1; done
  kill "$daemon_pid" 2>/dev/null
  wait "$daemon_pid" 2>/dev/null
}
check_daemon_runs_orvel

cd /
if DEBIAN_FRONTEND=noninteractive timeout 120 apt-get remove -y -qq -o DPkg::Lock::Timeout=60 orvel >"$tmp/apt.log" 2>&1; then
  installed=0
  pass "apt-get remove orvel"
else
  cat "$tmp/apt.log"
  fail "apt-get remove orvel"
fi
status=$(dpkg-query -W -f='${db:Status-Status}' orvel 2>/dev/null)
[ -z "$status" ] || [ "$status" = not-installed ] && pass "dpkg keeps nothing of orvel (no conffiles)" ||
  fail "dpkg still has orvel as '$status' after removal"
# Every file is gone, and so is every folder no other package owns, with
# whatever the package's scripts or program may have put there.
left=0
while read -r path; do
  if [ -d "$path" ] && [ ! -L "$path" ]; then
    dpkg-query -S "$path" >/dev/null 2>&1 && continue
    fail "removal left the folder $path: $(ls -A "$path" | head -n 5 | paste -sd' ')"
    left=$((left + 1))
  elif [ -e "$path" ] || [ -L "$path" ]; then
    fail "removal left $path"
    left=$((left + 1))
  fi
done <"$tmp/files"
n=$(wc -l <"$tmp/files")
[ "$left" = 0 ] && pass "removal left none of the package's $n paths" ||
  fail "removal left $left of the package's $n paths"
finish
