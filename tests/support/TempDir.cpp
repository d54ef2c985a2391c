/*
 * Makes a uniquely named directory under the system temp directory with mkdtemp, and removes it
 * recursively on destruction, ignoring errors.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

TempDir::TempDir() {
    const auto base = std::filesystem::temp_directory_path() / "stratana-test-XXXXXX";
    std::string pattern = base.string();
    // mkdtemp rewrites the XXXXXX in place, so it needs this writable, NUL-terminated copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!::mkdtemp(buffer.data()))
        throw std::runtime_error("mkdtemp failed");
    path_ = buffer.data();
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}
