#!/usr/bin/env bash
# Fuzzes one parser with clang's libFuzzer for a number of seconds:
#   scripts/fuzz.sh TARGET SECONDS
# TARGET is one of archive_reader, gauge_reader, levelling_reader, cfg_dat. The build goes
# to build-fuzz/ (clang, AddressSanitizer and UndefinedBehaviorSanitizer, no Qt; clang's
# warnings are shown, not errors). The fuzzer
# starts from fuzz/corpus/TARGET/ and keeps new inputs in build-fuzz/corpus-TARGET/; an input
# that fails is written into fuzz/corpus/TARGET/ (prefix "crash-"), where the replay test of
# ./test.sh runs it from then on.
set -euo pipefail
cd "$(dirname "$0")/.."

if (($# != 2)); then
    echo "usage: scripts/fuzz.sh TARGET SECONDS" >&2
    exit 2
fi
target=$1
seconds=$2
if [[ ! -d fuzz/corpus/$target ]]; then
    echo "unknown target: $target (one of: $(ls fuzz/corpus | tr '\n' ' '))" >&2
    exit 2
fi

scripts/install-deps.sh
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DSTRATANA_SANITIZE=ON -DSTRATANA_FUZZ=ON -DSTRATANA_WERROR=OFF -DSTRATANA_WITH_QT=OFF \
    -DSTRATANA_BUILD_TESTS=OFF
cmake --build build-fuzz --target "fuzz_$target"

mkdir -p "build-fuzz/corpus-$target"
"build-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
    -rss_limit_mb=2048 -artifact_prefix="fuzz/corpus/$target/crash-" \
    "build-fuzz/corpus-$target" "fuzz/corpus/$target"
