#pragma once

#include <string>
#include <string_view>

// The file side of the project archive that the file dialogs need.

// The proposed file name for a project: umlauts and "ß" spelled out, blanks as "_", only
// letters, digits and "§$%&(){}[].,;-_" kept, no leading or doubled "_", then ".stx".
std::string ArchiveFileName(const std::string& projectName);

// A project archive has a line that begins with the project header, and the line after it
// has exactly the 20 fields of a project record. `content` is the file's bytes.
bool IsProjectArchiveContent(std::string_view content);
// False also when the file cannot be read.
bool IsProjectArchive(const std::string& path);

// The preview of the import dialog (UTF-8, CR LF line ends): name, client and contractor
// lines and the remark of an archive, or the warning for any other file.
std::string ArchivePreviewText(std::string_view content);
std::string ArchivePreviewTextOfFile(const std::string& path);

// Messages of the export and the import.
extern const char* const kArchiveOverwriteQuestion;
extern const char* const kArchiveWriteFailedMessage;
extern const char* const kNotAnArchiveMessage;
