#!/usr/bin/env bash
# Kills autoplay runs in the middle of their saves and checks what the next launch loads.
#
# Two kinds of kill, each in a fresh data folder:
#   - at a system call: strace sends SIGKILL on entry to the Nth call of one kind (mkdir, openat,
#     write, fsync, close, link, rename, unlink) made by the game's main thread, for every call of
#     those kinds that touches the save folder or the preferences file in a reference run;
#   - at a random time: SIGKILL after a delay drawn between 0 and the reference run's length.
# The run's own trace tells which saves of Account.dat had completed (their rename was done) and
# what each save wrote. After the kill the harness counts the temporary files left, runs
# `laneclash save check` on the folder as the kill left it, and a launch then `laneclash save show` on a copy
# (a load may recover and rewrite), and compares the loaded account with the saves of that run.
# Account identifier and creation time are left out of the comparison, so a first launch killed
# before its first save compares equal to a fresh account.
#
# Usage: kill_saves.sh LANECLASH [options]
#   --levels N         races per run (default 2)
#   --seed S           the game's seed (default 7)
#   --calls all|N      kill at every save call (all, the default) or at the first N save calls
#                      of each kind
#   --random K         kills at random times (default 500); --random-seed R for their delays
#   --jobs J           runs at a time (default 8)
#   --allow-temp-files temporary files left behind are reported but do not fail the run
#   --keep DIR         keep every run's folder and trace under DIR
#   --help             this text
# Exits 0 when every kill left a loadable account that is the latest or the previous save (and,
# without --allow-temp-files, no temporary file behind), 1 otherwise, 77 when strace cannot run.
set -euo pipefail

usage() {
    sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'
    exit 2
}

[ $# -ge 1 ] && [ "$1" != --help ] || usage
game=$(realpath "$1")
shift
levels=2 seed=7 calls=all random=500 random_seed=1 jobs=8 allow_temp=0 keep=""
while [ $# -gt 0 ]; do
    case "$1" in
        --levels) levels=$2; shift 2 ;;
        --seed) seed=$2; shift 2 ;;
        --calls) calls=$2; shift 2 ;;
        --random) random=$2; shift 2 ;;
        --random-seed) random_seed=$2; shift 2 ;;
        --jobs) jobs=$2; shift 2 ;;
        --allow-temp-files) allow_temp=1; shift ;;
        --keep) keep=$2; shift 2 ;;
        *) usage ;;
    esac
done

if ! command -v strace >/dev/null || ! strace -qq -o /dev/null true 2>/dev/null; then
    echo "kill_saves: strace is missing or cannot trace here; skipped" >&2
    exit 77
fi

if [ -n "$keep" ]; then
    mkdir -p "$keep"
    work=$(realpath "$keep")
else
    work=$(mktemp -d "${TMPDIR:-/tmp}/laneclash-kills.XXXXXX")
    trap 'rm -rf "$work"' EXIT
fi

# LeakSanitizer cannot run under ptrace; a sanitizer build still reports everything else.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
kinds=mkdir,openat,write,fsync,close,link,rename,unlink
traced=$kinds,mkdirat,linkat,renameat,renameat2,unlinkat,execve
# One trace file a thread (trace.<id>), so that no call is split across lines.
strace_flags=(-ff -qq -x -y -s 65536 -e "trace=$traced")
game_flags=(--headless --autoplay --levels "$levels" --seed "$seed")

# The calls of the game's main thread, the one that started the program, from the traces
# written under the prefix $1.
main_thread() {
    grep -l '^execve(' "$1".* | head -n 1 | xargs grep -v -e '^+++' -e '^---'
}

# A fresh account as a first launch makes it, for runs killed before their first save.
fresh=$work/fresh
mkdir -p "$fresh"
mask() {
    awk '/"mKey": "(ID|CreateTime)"/ { masked = 1 }
         masked && /"mValue":/ { sub(/"mValue": .*/, "\"mValue\": \"*\","); masked = 0 }
         { print }'
}
"$game" save show --data-dir "$fresh/data" 2>/dev/null | mask >"$fresh/account.json"

# One run from start to end, traced: its length bounds the random delays and its save calls are
# the kill sites.
ref=$work/reference
mkdir -p "$ref"
start=$(date +%s.%N)
strace "${strace_flags[@]}" -o "$ref/trace" -- "$game" "${game_flags[@]}" --data-dir "$ref/data" \
    >"$ref/out" 2>&1
length=$(echo "$(date +%s.%N) $start" | awk '{ printf "%.3f", $1 - $2 }')
save_calls() {
    main_thread "$1" | awk -v data="$2" -v limit="$3" '
        { name = $0; sub(/\(.*/, "", name); n[name]++ }
        index($0, data "/Save") || index($0, data "/prefs.json") {
            if (limit == "all" || ++taken[name] <= limit) print name, n[name]
        }'
}
save_calls "$ref/trace" "$ref/data" "$calls" >"$work/sites"

# Writes one result line for the run in folder $1 whose trace is $1/trace:
#   killed saves-done in-save loadable verdict main-readable temp-after-kill temp-after-load
#   set-aside-after-load
# verdict: latest, previous, older, foreign (loads but is none of the run's saves) or none.
evaluate() {
    local dir=$1 data=$1/data trace=$1/trace
    local killed=0 done_saves in_save=0 loadable=0 verdict=none readable=0
    # A kill before the game made its data folder leaves nothing, as a first launch finds it.
    mkdir -p "$data"
    grep -q '^+++ killed by SIGKILL' "$trace".* && killed=1
    main_thread "$trace" >"$dir/main"
    # The last call before the kill touched the save folder or the preferences file.
    tail -n 1 "$dir/main" | grep -qF -e "$data/Save" -e "$data/prefs.json" && in_save=1

    # What each save of Account.dat wrote, in order, and how many were renamed into place.
    local save="$data/Save/Account.dat"
    awk -v save="$save" -v dir="$dir" '
        /^openat\(/ && index($0, "\"" save ".tmp-") && $0 ~ /O_CREAT/ {
            file = sprintf("%s/state.%d", dir, ++states)
            tmp = $0; sub(/^[^"]*"/, "", tmp); sub(/".*/, "", tmp); state_of[tmp] = file
            printf "" >file
        }
        /^write\(/ {
            path = $0; sub(/^write\([0-9]+</, "", path); sub(/>, ".*/, "", path)
            if (!(path in state_of)) next
            text = $0; sub(/^[^"]*"/, "", text); sub(/", [0-9]+\) = [0-9]+$/, "", text)
            printf "%s", text >>state_of[path]
        }
        /^rename\(/ && index($0, "\", \"" save "\") = 0") {
            tmp = $0; sub(/^[^"]*"/, "", tmp); sub(/".*/, "", tmp)
            print state_of[tmp] >dir "/renamed"
        }' "$dir/main"
    touch "$dir/renamed"
    done_saves=$(wc -l <"$dir/renamed")

    local temp_kill temp_load aside
    temp_kill=$(find "$data" -name '*.tmp-*' | wc -l)
    if [ ! -e "$save" ] || "$game" save check --data-dir "$data" >/dev/null 2>&1; then
        readable=1
    fi
    cp -a "$data" "$dir/load"
    # A launch is what recovers a save and clears what killed saves left; save show only reads.
    "$game" --headless --frames 5 --data-dir "$dir/load" >"$dir/launch.log" 2>&1 || true
    if "$game" save show --data-dir "$dir/load" 2>"$dir/load.log" | mask >"$dir/loaded.json" &&
        [ -s "$dir/loaded.json" ]; then
        loadable=1
        # Saves of this run, newest first: the one under way at the kill (written, not yet
        # renamed), the last one done, the one before it, then older ones.
        local last_done states index
        last_done=$(tail -n 1 "$dir/renamed")
        last_done=${last_done##*.}
        last_done=${last_done:-0}
        states=$(find "$dir" -maxdepth 1 -name 'state.*' | wc -l)
        verdict=foreign
        [ "$done_saves" -eq 0 ] && cmp -s "$dir/loaded.json" "$fresh/account.json" && verdict=latest
        for ((index = states; index >= 1; index--)); do
            [ "$verdict" = foreign ] || break
            mkdir -p "$dir/decoded.$index/Save"
            printf '%b' "$(cat "$dir/state.$index")" >"$dir/decoded.$index/Save/Account.dat"
            "$game" save show --data-dir "$dir/decoded.$index" 2>/dev/null | mask \
                >"$dir/decoded.$index.json" || true
            cmp -s "$dir/loaded.json" "$dir/decoded.$index.json" || continue
            if [ "$index" -ge "$last_done" ]; then
                verdict=latest
            elif [ "$index" -eq $((last_done - 1)) ]; then
                verdict=previous
            else
                verdict=older
            fi
        done
    fi
    temp_load=$(find "$dir/load" -name '*.tmp-*' | wc -l)
    aside=$(find "$dir/load" -name '*.damaged*' | wc -l)
    echo "$killed $done_saves $in_save $loadable $verdict $readable $temp_kill $temp_load $aside"
}

# Keeps only the result line of a run, unless --keep asked for everything.
tidy() {
    [ -n "$keep" ] || find "$1" -mindepth 1 -not -name result -delete
}

kill_at_call() {
    local dir=$1 kind=$2 n=$3
    mkdir -p "$dir"
    # strace dies of the signal that killed the game; the shell's note of that is not wanted.
    { timeout 300 strace "${strace_flags[@]}" -o "$dir/trace" -e "inject=$kind:signal=KILL:when=$n" \
        -- "$game" "${game_flags[@]}" --data-dir "$dir/data" >"$dir/out" 2>&1; } 2>/dev/null || true
    echo "call $kind $(evaluate "$dir")" >"$dir/result"
    tidy "$dir"
}

# A run that ends before its delay is run again with a delay drawn within its own length (the
# machine may be busier than during the reference run), up to three times.
kill_at_random() {
    local dir=$1 delay=$2 attempt tracer start now deadline
    for attempt in 1 2 3; do
        find "$dir" -mindepth 1 -delete 2>/dev/null || mkdir -p "$dir"
        start=$(date +%s%N)
        deadline=$((start + $(awk -v d="$delay" 'BEGIN { printf "%d", d * 1e9 }')))
        # The shell notes its process id and becomes the game, so the kill hits the game itself.
        { timeout 300 strace "${strace_flags[@]}" -o "$dir/trace" -- \
            sh -c 'echo $$ >"$0/pid"; exec "$@"' "$dir" "$game" "${game_flags[@]}" \
            --data-dir "$dir/data" >"$dir/out" 2>&1; } 2>/dev/null &
        tracer=$!
        while kill -0 "$tracer" 2>/dev/null && [ "$(date +%s%N)" -lt "$deadline" ]; do
            sleep 0.01
        done
        # Only while the tracer runs is the noted process still the game.
        if kill -0 "$tracer" 2>/dev/null && [ -s "$dir/pid" ]; then
            kill -KILL "$(cat "$dir/pid")" 2>/dev/null || true
        fi
        { wait "$tracer"; } 2>/dev/null || true
        grep -q '^+++ killed by SIGKILL' "$dir"/trace.* && break
        now=$(date +%s%N)
        delay=$(awk -v seed="$attempt$start" -v span="$(((now - start) / 1000000))" \
            'BEGIN { srand(seed % 2147483647); printf "%.3f", rand() * span / 1000 }')
    done
    # The shell's own calls come before the game's and touch no save.
    echo "random - $(evaluate "$dir")" >"$dir/result"
    tidy "$dir"
}

run_limited() {
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
    "$@" &
}

n=0
while read -r kind index; do
    n=$((n + 1))
    run_limited kill_at_call "$work/call.$n" "$kind" "$index"
done <"$work/sites"
awk -v k="$random" -v seed="$random_seed" -v span="$length" \
    'BEGIN { srand(seed); for (i = 1; i <= k; i++) printf "%.3f\n", rand() * span }' \
    >"$work/delays"
n=0
while read -r delay; do
    n=$((n + 1))
    run_limited kill_at_random "$work/random.$n" "$delay"
done <"$work/delays"
wait

cat "$work"/call.*/result "$work"/random.*/result 2>/dev/null | awk \
    -v allow_temp="$allow_temp" -v sites="$(wc -l <"$work/sites")" -v random="$random" \
    -v span="$length" -v saves="$(main_thread "$ref/trace" | grep -c 'Account.dat.tmp-.*O_CREAT')" '
    { runs++; mode = $1; kind = $2
      killed = $3; in_save = $5; loadable = $6; verdict = $7; readable = $8
      temp_kill = $9; temp_load = $10; aside = $11
      if (!killed) { missed++; next }
      kills++; by_kind[mode == "call" ? kind : "random time"]++
      if (mode == "random") reached[$4]++
      if (in_save) inside++
      if (loadable) loaded++
      count[verdict]++
      if (!readable) unreadable++
      if (temp_kill) { temp_runs++; temp_files += temp_kill }
      if (temp_load) { temp_load_runs++; temp_load_files += temp_load }
      if (aside) set_aside++ }
    END {
      printf "reference run: %d saves of Account.dat in %.1f s; %d save calls to kill at, %d random kills\n", saves, span, sites, random
      for (k in by_kind) printf "  kills at %s: %d\n", k, by_kind[k]
      line = ""
      for (d = 0; d <= saves; d++) if (d in reached) line = line sprintf(" %d after %d saves,", reached[d], d)
      if (line != "") printf "  random kills by saves done:%s\n", substr(line, 1, length(line) - 1)
      printf "kills: %d (%d during a save call); runs that ended before their kill: %d\n", kills, inside, missed
      printf "loadable accounts: %d of %d\n", loaded, kills
      printf "loaded the latest save: %d, the previous save: %d, older than the previous save: %d, none of the run'"'"'s saves: %d\n", count["latest"], count["previous"], count["older"], count["foreign"]
      printf "main save file unreadable after the kill (the load fell back): %d; files set aside by the load: %d\n", unreadable, set_aside
      printf "temporary files left after the kill: %d in %d runs; still there after the next load: %d in %d runs\n", temp_files, temp_runs, temp_load_files, temp_load_runs
      if (kills != loaded || count["older"] || count["foreign"]) { print "FAIL: a kill lost or damaged the account"; failed = 1 }
      if (temp_load_runs && !allow_temp) { print "FAIL: temporary files stay behind after a load"; failed = 1 }
      if (temp_load_runs && allow_temp) print "known: temporary files stay behind after a load (allowed by --allow-temp-files)"
      if (!kills) { print "FAIL: no run was killed"; failed = 1 }
      exit failed }'
