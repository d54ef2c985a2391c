#pragma once

#include <cstddef>
#include <string>
#include <sys/types.h>

// File steps that survive a crash or a full disk at any moment: new content is written
// beside its target under a temporary name, flushed, and renamed into place.

// Writes all bytes to the descriptor; false on any error.
bool WriteAll(int fd, const char* data, size_t size);
// Flushes the directory entry changes (renames, links) of `directory` to disk.
bool SyncDirectory(const std::string& directory);
// Flushes the directory that holds `path`.
bool SyncDirectoryOf(const std::string& path);
// Creates a unique empty file `target` + ".tmp-XXXXXX"; returns its descriptor (-1 on
// failure) and its name.
int CreateSiblingTemp(const std::string& target, std::string& tempName);
// The permission bits of an existing file; otherwise what a new file would get by the umask.
mode_t ModeOfFileOrDefault(const std::string& path);

// Copies `from` into a new temporary file beside `target` with permission bits `mode`,
// flushed to disk. Returns the temporary name, or an empty string on failure (nothing is
// left behind then). The caller renames it into place.
std::string CopyBeside(const std::string& from, const std::string& target, mode_t mode);

// Removes the temporaries that an interrupted CopyBeside or atomic write of `target` left
// (`target` + ".tmp-*"). Only safe while nobody else writes `target`.
void RemoveStaleTemporaries(const std::string& target);

enum class BoundedRead { Ok, Unreadable, TooLarge };
// Reads a whole file of at most `limit` bytes. The size is checked before reading, and the
// read stops after `limit` bytes, so that devices and growing files cannot exhaust memory.
BoundedRead ReadFileBounded(const std::string& path, size_t limit, std::string& content);
