#!/usr/bin/env bash
# Sets up, checks the formatting, builds with address and undefined-behaviour sanitizers
# (warnings are errors), runs the whole test suite (the kill tests of the saves among it) and
# fuzzes the file readers for a minute each.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh asan
scripts/check-format.sh
ctest --preset asan -j "$(nproc)"
scripts/fuzz.sh 60
