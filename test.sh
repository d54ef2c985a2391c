#!/usr/bin/env bash
# Installs what is missing, builds a debug build with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-test/, warnings as errors, and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSTRATANA_SANITIZE=ON -DSTRATANA_WERROR=ON
cmake --build build-test
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1
# A test that waits for a window nobody closes fails after ten minutes instead of holding up
# the run.
ctest --test-dir build-test --output-on-failure -j "$(nproc)" --timeout 600
