#!/usr/bin/env bash
# Sets up, checks the formatting, builds with address and undefined-behaviour sanitizers
# (warnings are errors) and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh asan
scripts/check-format.sh
ctest --preset asan -j "$(nproc)"
