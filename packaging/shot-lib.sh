# Shell helpers shared by script/screenshots, packaging/make-icons and the
# package tests: start Orvel on the X display named by DISPLAY, find its
# window, send it real X events through xdotool, take screenshots of it and
# count pixels by colour. Every wait is bounded. Source it from bash.

# Starts a command in the background (the caller's cd decides the working
# directory); sets ORVEL_PID. Output goes to ORVEL_LOG when set.
orvel_start() {
  "$@" >"${ORVEL_LOG:-/dev/null}" 2>&1 &
  ORVEL_PID=$!
}

# True while the started process runs.
orvel_alive() {
  [ -n "${ORVEL_PID:-}" ] && kill -0 "$ORVEL_PID" 2>/dev/null
}

# Waits up to $1 seconds (default 15) for a mapped window titled exactly
# "Orvel" that covers at least $2 x $3 pixels (default 2 x 2); sets its
# geometry WX WY WW WH (root-relative). With no window
# manager a full-screen freeglut window may sit at (1, 1), so everything
# below works relative to this geometry.
orvel_wait_window() {
  local timeout="${1:-15}" min_w="${2:-2}" min_h="${3:-2}" end id
  end=$(($(date +%s) + timeout))
  while [ "$(date +%s)" -le "$end" ]; do
    orvel_alive || return 1
    id=$(xdotool search --onlyvisible --name '^Orvel$' 2>/dev/null | head -n 1)
    if [ -n "$id" ] && orvel_geometry "$id" && [ "$WW" -ge "$min_w" ] && [ "$WH" -ge "$min_h" ]; then
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# Starts the command (as orvel_start) and waits up to $1 seconds for its
# window of at least $2 x $3 pixels (as orvel_wait_window). Xvfb hangs up
# now and then on a connection that arrives just as another client goes
# away (here: the xdotool polls for the window), and GLUT then ends at once
# with "failed to open display". Such a start, refused while the display
# answers, is tried again a moment later, at most three times; any other
# early end is final. On failure ORVEL_STATUS holds the exit status
# ("running" for a process without a window) and ORVEL_OUTPUT the start of
# its output.
orvel_launch() {
  local timeout=$1 min_w=$2 min_h=$3 log attempt
  shift 3
  log=$(mktemp)
  ORVEL_STATUS=running
  ORVEL_OUTPUT=""
  for attempt in 1 2 3; do
    ORVEL_LOG=$log orvel_start "$@"
    if orvel_wait_window "$timeout" "$min_w" "$min_h"; then
      rm -f "$log"
      return 0
    fi
    orvel_alive && break
    ORVEL_STATUS=0
    wait "$ORVEL_PID" || ORVEL_STATUS=$?
    ORVEL_PID=""
    grep -q "failed to open display" "$log" && xdpyinfo >/dev/null 2>&1 || break
    echo "note: start $attempt refused by the X server (status $ORVEL_STATUS): $(head -c 300 "$log")"
    sleep 0.5
  done
  ORVEL_OUTPUT=$(head -c 2000 "$log")
  rm -f "$log"
  return 1
}

# Sets WX WY WW WH from the window $1.
orvel_geometry() {
  WX="" WY="" WW="" WH=""
  local key value
  while IFS="=" read -r key value; do
    case $key in
      X) WX=$value ;; Y) WY=$value ;; WIDTH) WW=$value ;; HEIGHT) WH=$value ;;
    esac
  done < <(xdotool getwindowgeometry --shell "$1" 2>/dev/null)
  [ -n "$WX" ] && [ -n "$WH" ]
}

# Screenshot of the window into $1 (PNG), read from the root window: the
# GL window's own contents are not always readable from outside.
orvel_shot() {
  import -window root -crop "${WW}x${WH}+${WX}+${WY}" +repage "$1"
}

# An xdotool input command, sent again if it could not reach the X server
# (Xvfb's hang-ups, see orvel_launch): a lost key or click would fail a
# check for nothing.
orvel_xdo() {
  local attempt
  for attempt in 1 2 3; do
    xdotool "$@" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}

# Keys by X keysym name (xdotool names: question, grave, space, Escape,
# Page_Up). XTest sends them to the window under the pointer or in focus,
# so the pointer is moved into the window first.
orvel_keys() {
  orvel_xdo mousemove "$((WX + WW / 2))" "$((WY + WH / 2))"
  local k
  for k in "$@"; do
    orvel_xdo key --delay 60 "$k"
    sleep 0.1
  done
}

# A click of button $1 (1 left, 3 right) at window point ($2, $3), top-left
# origin as GLUT reports it.
orvel_click() {
  orvel_xdo mousemove "$((WX + $2))" "$((WY + $3))"
  sleep 0.1
  orvel_xdo mousedown "$1"
  sleep 0.15
  orvel_xdo mouseup "$1"
  sleep 0.1
}

# Waits up to $1 seconds for the started process to end and sets
# ORVEL_STATUS to its exit status ("timeout" if it still runs). Not in a
# command substitution: only this shell can wait for its child.
orvel_wait_exit() {
  local end=$(($(date +%s) + $1))
  ORVEL_STATUS=timeout
  while orvel_alive; do
    [ "$(date +%s)" -gt "$end" ] && return 1
    sleep 0.1
  done
  ORVEL_STATUS=0
  wait "$ORVEL_PID" || ORVEL_STATUS=$?
  ORVEL_PID=""
  [ "$ORVEL_STATUS" = 0 ]
}

# Ends the started process if it still runs (for EXIT traps).
orvel_kill() {
  if orvel_alive; then
    kill "$ORVEL_PID" 2>/dev/null
    wait "$ORVEL_PID" 2>/dev/null
  fi
  ORVEL_PID=""
}

# Counts pixels of the region (x, y, w, h) of image $1 by colour and prints
# "petal stem total". Petal pixels: lit and red-dominated, from red to pale
# pink (their green and blue stay equal, so the yellow flare does not
# count); stem pixels: clearly green.
orvel_count_colours() {
  convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -depth 8 rgb:- |
    od -An -v -tu1 -w3 |
    awk '{ r = $1; g = $2; b = $3; d = g - b
           if (r > 64 && r >= g - 8 && d < 30 && d > -30) p++
           if (g > r + 30 && g > b + 30) s++ }
         END { print p + 0, s + 0, NR }'
}

# Pixels brighter than mid-grey in the region (x, y, w, h) of image $1.
orvel_count_bright() {
  convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -depth 8 rgb:- |
    od -An -v -tu1 -w3 |
    awk '$1 + $2 + $3 > 300 { n++ } END { print n + 0 }'
}
