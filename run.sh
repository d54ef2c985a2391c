#!/usr/bin/env bash
# Installs what is missing, builds a release build in build/ and starts Stratana.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTRATANA_BUILD_TESTS=OFF
cmake --build build

# The program's default database directory is "db" beside its executable.
DB_DIR="build/src/db"
if [[ ! -e "$DB_DIR/Stratana.mdb" && ! -e "$DB_DIR/temp.mdb" ]]; then
    mkdir -p "$DB_DIR"
    build/src/cli/stratana-cli --db-dir "$DB_DIR" init
fi
exec build/src/stratana "$@"
