#pragma once

#include <cstddef>
#include <cstdint>

// The entry point of every fuzz target, as libFuzzer calls it. Built with clang's libFuzzer
// (scripts/fuzz.sh) it is fuzzed; built as a plain program with ReplayMain.cpp it replays
// the files of its corpus folder.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
