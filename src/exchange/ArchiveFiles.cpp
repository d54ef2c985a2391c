/*
 * Names, recognises and previews project archive files. A file counts as an archive when a line
 * starts with the project section header and the next line has that section's field count.
 * ProjectLine finds that line, and both the check and the preview build on it. ArchiveFileName
 * turns a project name into a file name with umlauts spelled out and only a fixed set of
 * characters kept.
 */
#include "exchange/ArchiveFiles.h"

#include "base/DurableFiles.h"
#include "base/Files.h"
#include "base/TextEncoding.h"
#include "exchange/ArchiveFormat.h"
#include "exchange/ArchiveTables.h"
#include "exchange/InputFiles.h"

#include <optional>

const char* const kArchiveOverwriteQuestion =
    "Die Datei existiert bereits. Soll sie überschrieben werden?\n";
const char* const kArchiveWriteFailedMessage = "Fehler beim Speichern der DB";
const char* const kNotAnArchiveMessage = "Die ausgewählte Datei ist keine Stratana-Exportdatei\n"
                                         "und kann daher nicht importiert werden!";

namespace {

// Besides these, "§" is kept (two bytes in UTF-8).
constexpr std::string_view kAllowedAscii =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
    "$%&(){}[].,;-_";

// The line after the first project header, when the file is an archive.
std::optional<std::string_view> ProjectLine(std::string_view content) {
    const auto lines = SplitArchiveLines(content);
    const auto& info = SectionInfo(ArchiveSection::Project);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i].starts_with(info.header))
            continue;
        // Only the first header is tried; if the following line has the wrong field count, the
        // search stops with nullopt.
        if (i + 1 < lines.size() && CountFields(lines[i + 1]) == info.fieldCount)
            return lines[i + 1];
        return std::nullopt;
    }
    return std::nullopt;
}

bool IsAllowed(std::string_view text, size_t pos, size_t& length) {
    // The two-byte "§" is matched first, and length tells the caller how far to advance.
    if (text.substr(pos, 2) == "§") {
        length = 2;
        return true;
    }
    length = 1;
    return kAllowedAscii.find(text[pos]) != std::string_view::npos;
}

} // namespace

std::string ArchiveFileName(const std::string& projectName) {
    std::string text = projectName;
    const std::pair<std::string_view, std::string_view> spelled[] = {
        {"ä", "ae"}, {"ö", "oe"}, {"ü", "ue"}, {"Ä", "AE"},
        {"Ö", "OE"}, {"Ü", "UE"}, {"ß", "ss"}, {" ", "_"}};
    // Replacements run in order, and spaces become underscores before filtering, so "Straße  Nord"
    // becomes "Strasse__Nord" here.
    for (const auto& [from, to] : spelled) {
        std::string replaced;
        size_t start = 0;
        for (size_t pos; (pos = text.find(from, start)) != std::string::npos;
             start = pos + from.size())
            replaced.append(text, start, pos - start).append(to);
        text = replaced.append(text, start);
    }
    std::string name;
    for (size_t pos = 0, length = 1; pos < text.size(); pos += length) {
        if (!IsAllowed(text, pos, length))
            continue;
        // The check looks at the previous character of the replaced text: a leading underscore is
        // dropped and "Strasse__Nord" ends up as "Strasse_Nord".
        if (text[pos] == '_' && (pos == 0 || text[pos - 1] == '_'))
            continue;
        name.append(text, pos, length);
    }
    // A name with no allowed characters gives just "." plus the extension.
    return name + "." + std::string(kArchiveExtension);
}

bool IsProjectArchiveContent(std::string_view content) {
    return ProjectLine(content).has_value();
}

bool IsProjectArchive(const std::string& path) {
    std::string content;
    // A file that cannot be read or exceeds the size limit counts as not an archive.
    return ReadFileBounded(path, kArchiveSizeLimit, content) == BoundedRead::Ok &&
           IsProjectArchiveContent(content);
}

std::string ArchivePreviewText(std::string_view content) {
    const auto line = ProjectLine(content);
    if (!line)
        return "F A L S C H E    D A T E I  ! ! !\r\n\r\n"
               "Der ausgewählte Dateiname gehört zu\r\n"
               "keiner Stratana-Datei!";
    // The project line is converted from Windows-1252 before it is parsed, so the preview texts
    // are UTF-8.
    const std::string text = Cp1252ToUtf8(*line);
    CBaumassnahme project;
    ReadRecord(ProjectFields(), ArchiveSection::Project, text, project);
    std::string preview = "Name: " + project.Name + "\r\n" + "AG: " + project.AG1 + "\r\n";
    // A second client or contractor line is shown only when it is not empty; the third lines are
    // never shown.
    if (!project.AG2.empty())
        preview += "    " + project.AG2 + "\r\n";
    preview += "AN: " + project.AN1 + "\r\n";
    if (!project.AN2.empty())
        preview += "    " + project.AN2 + "\r\n";
    if (!project.Bemerkungen.empty())
        preview += "\r\nBemerkungen:\r\n" + project.Bemerkungen;
    return preview;
}

std::string ArchivePreviewTextOfFile(const std::string& path) {
    std::string content;
    // Only an oversized file gets its own text; any other read failure leaves the content empty
    // and gives the wrong-file preview.
    if (ReadFileBounded(path, kArchiveSizeLimit, content) == BoundedRead::TooLarge)
        return TooLargeText(path, kArchiveSizeLimit);
    return ArchivePreviewText(content);
}
