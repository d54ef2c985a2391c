#pragma once

#include <string>
#include <vector>

// Small file helpers with the semantics the working-copy protocol needs.
bool FileExists(const std::string& path);
bool RemoveFile(const std::string& path);
bool RenameFile(const std::string& from, const std::string& to);
// Reads a whole file; false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& content);
// Writes a whole file through a temporary file and rename; false on any failure.
bool WriteFileAtomically(const std::string& path, const std::string& content);
// Lines of a text file (LF or CR LF), without their line ends; empty when unreadable.
std::vector<std::string> ReadTextLines(const std::string& path);
// Directory of the running executable (no trailing separator).
std::string ExecutableDirectory();
std::string JoinPath(const std::string& directory, const std::string& name);
