#!/bin/sh
# Renders the manual page the way man-db does (preconv turns the UTF-8 umlauts and quotes into
# groff escapes first) and fails on any warning: groff still renders a page with an unknown
# macro or a broken escape, so only its warnings show the fault.
# Usage: check_man_page.sh PAGE
set -u
page=${1:?usage: check_man_page.sh PAGE}

if [ ! -s "$page" ]; then
  echo "check_man_page: $page fehlt oder ist leer" >&2
  exit 1
fi

# preconv passes bytes that are not UTF-8 on without a word; man would show them garbled.
if ! iconv -f UTF-8 -t UTF-8 "$page" >/dev/null; then
  echo "check_man_page: $page ist kein gültiges UTF-8" >&2
  exit 1
fi

# pipefail is not POSIX; the status of each stage is carried out through a file instead.
status=$(mktemp) || exit 1
trap 'rm -f "$status"' EXIT

out=$({
  { preconv -e UTF-8 "$page" || echo "preconv: Status $?" >>"$status"; } |
    { groff -ww -man -Tutf8 -z || echo "groff: Status $?" >>"$status"; }
} 2>&1)
if [ -n "$out" ] || [ -s "$status" ]; then
  echo "check_man_page: $page erzeugt Warnungen oder Fehler:" >&2
  [ -n "$out" ] && printf '%s\n' "$out" >&2
  cat "$status" >&2
  exit 1
fi

# A page that lost its header or its name still renders silently.
text=$(preconv -e UTF-8 "$page" | groff -man -Tutf8 -P-cbou 2>/dev/null)
for expected in 'TINTARO(1)' 'NAME' 'tintaro -'; do
  case $text in
    *"$expected"*) ;;
    *)
      echo "check_man_page: die Ausgabe von $page enthält \"$expected\" nicht" >&2
      exit 1
      ;;
  esac
done
