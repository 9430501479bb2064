#!/usr/bin/env bash
# Usage: balance_report.sh LANECLASH. The economy report of two path races over two seeds: every
# file is written with sane numbers (money never negative, races to afford a car growing with
# its price, rates from 0 to 1, PNG files that start as PNG), the player's own data folder is
# never touched, and bad arguments are refused with exit status 2 and a line naming the mistake.
set -u
game=${1:?usage: balance_report.sh LANECLASH}
tmp=$(mktemp -d "${TMPDIR:-/tmp}/laneclash-balance.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
fail() { echo "balance_report: $1"; exit 1; }

export LANECLASH_DATA_DIR="$tmp/player" XDG_DATA_HOME="$tmp/xdg"
out="$tmp/report"
"$game" balance --mode path --races 2 --seeds 2 --out "$out" >"$tmp/out" 2>"$tmp/err"
status=$?
[ "$status" -eq 0 ] || fail "exit status $status: $(cat "$tmp/out" "$tmp/err")"
[ ! -e "$tmp/player" ] && [ ! -e "$tmp/xdg" ] || fail "the player's data folder was touched"
grep -q "report: $out/index.html" "$tmp/out" || fail "no report line: $(cat "$tmp/out")"

for f in index.html races.csv summary.csv path-money.csv path-afford.csv path-ranks.csv \
         path-levels.csv path-money.png path-afford.png path-ranks.png path-levels.png; do
  [ -s "$out/$f" ] || fail "$f is missing or empty"
  [ "$f" = index.html ] || grep -q "href=\"$f\"" "$out/index.html" ||
    fail "index.html does not link $f"
  case "$f" in
    *.png) [ "$(head -c 8 "$out/$f" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
             fail "$f is not a PNG" ;;
  esac
done

# races.csv: seed,mode,race,level,name,outcome,rank,cars,kills,score,reward,money,seconds
awk -F, 'NR > 1 { rows++; if ($12 < 0) bad = bad " negative money: " $0
                  if ($6 == "finish") finished[$1]++ }
         END { if (finished[1] != 2 || finished[2] != 2) bad = bad " not two races per seed"
               if (bad != "") { print bad; exit 1 } }' "$out/races.csv" ||
  fail "races.csv: $(awk -F, 'NR > 1 && ($12 < 0)' "$out/races.csv")"
# path-afford.csv: car,price,median races,... in the garage's order of price
awk -F, 'NR > 1 { if ($2 < price) { print "prices not rising"; exit 1 }
                  price = $2
                  if ($3 == "") { never = 1; next }
                  if (never || $3 + 0 < last) { print "races fall at " $1; exit 1 }
                  last = $3 + 0 }' "$out/path-afford.csv" || fail "path-afford.csv does not rise"
awk -F, 'NR == 2 { if ($6 < 0 || $6 > 1 || $7 < 0 || $7 > 1 || $4 < $5) exit 1; found = 1 }
         END { exit !found }' "$out/summary.csv" || fail "summary.csv: $(cat "$out/summary.csv")"

# Bad arguments: exit status 2, the mistake named on the first line, nothing written.
check_refused() {
  local expect=$1; shift
  "$game" balance "$@" >"$tmp/out" 2>"$tmp/err"
  local s=$?
  [ "$s" -eq 2 ] || fail "balance $* gave exit status $s, not 2"
  head -1 "$tmp/err" | grep -qF -- "$expect" || fail "balance $*: said $(cat "$tmp/err")"
}
check_refused "--mode is missing" --races 2 --out "$tmp/bad"
check_refused "no race mode \"fly\"" --mode fly --races 2 --out "$tmp/bad"
check_refused "--races needs a whole number" --mode path --races 0 --out "$tmp/bad"
check_refused "--races needs a whole number" --mode path --races --out "$tmp/bad"
check_refused "--seeds needs a whole number" --mode path --races 2 --seeds many --out "$tmp/bad"
check_refused "--races is missing" --mode path --out "$tmp/bad"
check_refused "--out is missing" --mode path --races 2
check_refused "unknown argument: --fast" --mode path --races 2 --out "$tmp/bad" --fast
# A race mode the report reads but this build's bot does not play is named as such.
if ! "$game" --mode track --help >/dev/null 2>&1; then
  check_refused "the bot of this laneclash does not play track" --mode track --races 2 --out "$tmp/bad"
fi
[ ! -e "$tmp/bad" ] || fail "a refused run wrote its folder"
echo "balance_report: ok"
