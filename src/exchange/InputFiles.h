#pragma once

#include "base/Prompter.h"

#include <cstddef>
#include <string>

// Size limits of the files that the imports read. They are generous: an archive of a
// million measuring points is about 100 MB, a day's gauge or levelling survey well below
// 1 MB. Larger files are refused before they are read, so that a wrong choice (a device, a
// disk image) cannot exhaust the memory.
inline constexpr size_t kArchiveSizeLimit = size_t{256} << 20;   // 256 MB
inline constexpr size_t kDeviceFileSizeLimit = size_t{16} << 20; // 16 MB, gauge and levelling

// "Die Datei PATH ist größer als N MB und wird nicht eingelesen."
std::string TooLargeText(const std::string& path, size_t limit);

// Reads an input file of at most `limit` bytes. A larger one is refused: `prompter` shows
// TooLargeText and the result is false. A file that cannot be read gives empty content (the
// imports then refuse it as a file of the wrong kind).
bool ReadInputFile(const std::string& path, size_t limit, std::string& content, Prompter& prompter);
