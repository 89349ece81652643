# Shared by script/run and script/test: starts one Xvfb server on a free
# display number and exports DISPLAY. The caller's EXIT trap stops it.
# Two callers starting at the same moment can pick the same number: the
# one whose server dies on the taken lock moves on to the next number
# rather than talking to the other's server. XVFB_FIRST picks the first
# number tried (99 unless set).
# -noreset: a server that resets whenever its last client leaves refuses
# or hangs up on a client that connects meanwhile, and between two test
# processes, or two clients of one test, nothing else is connected.
start_xvfb() {
  local n=${XVFB_FIRST:-99} tries
  for tries in $(seq 1 20); do
    while [ -e "/tmp/.X${n}-lock" ] || [ -e "/tmp/.X11-unix/X${n}" ]; do n=$((n + 1)); done
    Xvfb ":${n}" -screen 0 1024x768x24 -nolisten tcp -noreset >"${XVFB_LOG:-/dev/null}" 2>&1 &
    XVFB_PID=$!
    export DISPLAY=":${n}"
    for _ in $(seq 1 100); do
      kill -0 "$XVFB_PID" 2>/dev/null || break
      if xdpyinfo >/dev/null 2>&1; then return 0; fi
      sleep 0.1
    done
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    n=$((n + 1))
  done
  echo "could not start Xvfb on ${DISPLAY}" >&2
  return 1
}

stop_xvfb() {
  if [ -n "${XVFB_PID:-}" ]; then kill "${XVFB_PID}" 2>/dev/null || true; wait "${XVFB_PID}" 2>/dev/null || true; fi
}
