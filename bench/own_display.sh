# Sourced by the window figures' scripts: start_own_display FIRST LAST starts an Xvfb of
# their own on the first free display number from FIRST to LAST, sets DISPLAY to it and
# xvfb_pid to its process (for the caller's cleanup), and waits until it takes clients.
start_own_display() {
  local n
  for n in $(seq "$1" "$2"); do
    [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$n"
    for _ in $(seq 50); do
      [[ -e /tmp/.X11-unix/X$n ]] && break
      sleep 0.1
    done
    return 0
  done
}
