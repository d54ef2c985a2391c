/*
 * Reads capped input files and shows only a refusal for size; any other read outcome counts as
 * success with whatever content it left.
 */
#include "exchange/InputFiles.h"

#include "base/DurableFiles.h"
#include "base/Printf.h"

std::string TooLargeText(const std::string& path, size_t limit) {
    return Printf("Die Datei %s ist größer als %zu MB und wird nicht eingelesen.", path.c_str(),
                  limit >> 20);
}

bool ReadInputFile(const std::string& path, size_t limit, std::string& content,
                   Prompter& prompter) {
    if (ReadFileBounded(path, limit, content) != BoundedRead::TooLarge)
        return true;
    prompter.Show(TooLargeText(path, limit), MessageIcon::Warning);
    return false;
}
