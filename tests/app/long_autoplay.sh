#!/usr/bin/env bash
# Usage: long_autoplay.sh LANECLASH. A long autoplay run meets crashes spread over its races (seed
# 6 crashes six times in its first 32 races, never twice in a row on one race) and still plays
# every race: the bot's patience is per race, not for the whole run.
set -u
game=${1:?usage: long_autoplay.sh LANECLASH}
data=$(mktemp -d "${TMPDIR:-/tmp}/laneclash-long.XXXXXX")
trap 'rm -rf "$data"' EXIT
"$game" --headless --autoplay --levels 32 --seed 6 --data-dir "$data" >"$data/out" 2>&1
status=$?
crashes=$(grep -c "back to the start" "$data/out")
fail() { echo "long_autoplay: $1"; tail -3 "$data/out"; exit 1; }
[ "$status" -eq 0 ] || fail "exit status $status after $crashes crashes"
[ "$crashes" -gt 5 ] || fail "only $crashes crashes: the run no longer shows the case"
grep -q "autoplay: race 32 on .*money after collect" "$data/out" || fail "race 32 was not collected"
echo "long_autoplay: ok ($crashes crashes)"
