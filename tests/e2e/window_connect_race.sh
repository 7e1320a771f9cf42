#!/usr/bin/env bash
# Window starts on an X server that resets itself whenever its last client leaves (Xvfb without
# -noreset, as xvfb-run starts it), while other starts connect and leave beside them: every
# start must connect. A start that connects lives until it is ended after a while; one that
# cannot ends at once with exit status 2.
# Usage (on the X server to test, e.g. under xvfb-run -a):
#   window_connect_race.sh PROGRAM CHURN [STARTS]
# CHURN is a client that connects and leaves over and over (x_connect_churn.cpp).
set -u
program="$1"
churn="$2"
starts="${3:-150}"
tmp="$(mktemp -d)"
chmod 700 "$tmp"
export QT_QPA_PLATFORM=xcb TINTARO_SETTINGS=/dev/null XDG_RUNTIME_DIR="$tmp"
"$churn" &
other=$!
trap 'kill "$other"; wait "$other" 2>/dev/null; rm -rf "$tmp"' EXIT
failed=0
for ((i = 1; i <= starts; ++i)); do
  timeout -s TERM 0.5 "$program" >/dev/null 2>"$tmp/errors"
  status=$?
  if [ "$status" -ne 124 ]; then
    failed=$((failed + 1))
    echo "start $i ended with status $status: $(head -n 1 "$tmp/errors")"
  fi
done
echo "$((starts - failed)) of $starts starts connected"
[ "$failed" -eq 0 ]
