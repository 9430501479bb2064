#!/usr/bin/env bash
# Usage: no_display.sh LANECLASH. Runs it with no display in its environment and checks what the
# player is told: exit status 2, one line on stderr that names xvfb-run and --headless, and no
# data folder contents (the game did not start).
set -u
game=${1:?usage: no_display.sh LANECLASH}
data=$(mktemp -d "${TMPDIR:-/tmp}/laneclash-nodisplay.XXXXXX")
trap 'rm -rf "$data"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$game" --frames 1 --data-dir "$data" \
  >"$data.out" 2>"$data.err"
status=$?
err=$(cat "$data.err")
rm -f "$data.out" "$data.err"
fail() { echo "no_display: $1"; echo "stderr was: $err"; exit 1; }
[ "$status" -eq 2 ] || fail "exit status $status, not 2"
[ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] || fail "not one line"
case "$err" in *xvfb-run*) ;; *) fail "xvfb-run not named" ;; esac
case "$err" in *--headless*) ;; *) fail "--headless not named" ;; esac
[ -z "$(ls -A "$data")" ] || fail "the game started: $(ls -A "$data")"
echo "no_display: ok"
