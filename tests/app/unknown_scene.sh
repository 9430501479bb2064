#!/usr/bin/env bash
# Usage: unknown_scene.sh LANECLASH. A scene the game does not have is refused before anything
# runs: exit status 2 and one line that names the scenes --scene takes.
set -u
game=${1:?usage: unknown_scene.sh LANECLASH}
data=$(mktemp -d "${TMPDIR:-/tmp}/laneclash-scene.XXXXXX")
trap 'rm -rf "$data" "$data.err"' EXIT
"$game" --headless --scene Nope --data-dir "$data" >/dev/null 2>"$data.err"
status=$?
err=$(cat "$data.err")
fail() { echo "unknown_scene: $1"; echo "stderr was: $err"; exit 1; }
[ "$status" -eq 2 ] || fail "exit status $status, not 2"
[ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] || fail "not one line"
for name in '"Nope"' Gallery PhysicsSandbox; do
  case "$err" in *"$name"*) ;; *) fail "$name not named" ;; esac
done
echo "unknown_scene: ok"
