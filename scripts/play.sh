#!/usr/bin/env bash
# Sets up, builds and starts the game. Arguments go to laneclash (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh release laneclash
exec build/release/app/laneclash "$@"
