/*
 * Writes an evaluation workbook with libxlsxwriter into a temporary file beside the target,
 * flushes it to disk and renames it over the target. The temporary file gets its mode from
 * ModeOfFileOrDefault before the library writes it by name. If the temporary file cannot be
 * created, the message gives the reason: a missing directory, a refused directory, or just the
 * path. Any later failure removes the temporary file and shows one general message.
 */
#include "exchange/EvaluationWorkbook.h"

#include "base/DurableFiles.h"
#include "base/ProgramInfo.h"
#include "base/Prompter.h"
#include "evaluation/Auswertung.h"
#include "exchange/EvaluationWorkbookSheets.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Gives "." for a bare name such as "a.xlsx", so a message never names an empty directory.
std::string DirectoryOf(const std::string& path) {
    const std::string parent = std::filesystem::path(path).parent_path().string();
    return parent.empty() ? "." : parent;
}

// Why no file could be made beside `path`, from the error of that attempt.
std::string RefusalText(const std::string& path, int error) {
    const std::string directory = DirectoryOf(path);
    // `error` is the errno of the failed creation. A missing or non-directory path component names
    // the directory as absent, and permission and read-only errors name it as refusing writes.
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return "Die Arbeitsmappe kann nicht gespeichert werden: Das Verzeichnis\n" + directory +
               "\nexistiert nicht.";
    case EACCES:
    case EPERM:
    case EROFS:
        return "Die Arbeitsmappe kann nicht gespeichert werden: In das Verzeichnis\n" + directory +
               "\ndarf nicht geschrieben werden.";
    default:
        return "Die Arbeitsmappe\n" + path + "\nkann nicht gespeichert werden.";
    }
}

bool WriteWorkbookFile(const std::string& file, const EvaluationWorkbook& content) {
    lxw_workbook* workbook = workbook_new(file.c_str());
    if (!workbook)
        return false;
    std::string title = content.evaluation.LotName();
    std::string subject = "Auswertung der Dickenmessung";
    std::string program = std::string("Stratana ") + kProgramVersion;
    // The properties point into the local strings, which stay alive until the function returns.
    lxw_doc_properties properties{};
    properties.title = title.data();
    properties.subject = subject.data();
    properties.comments = program.data();
    workbook_set_properties(workbook, &properties);
    workbook_set_custom_property_string(workbook, "Programm", "Stratana");
    workbook_set_custom_property_string(workbook, "Programmversion", kProgramVersion);

    // One set of formats is shared by both sheets.
    WorkbookFormats formats(workbook, content.markBrightness);
    WriteEvaluationSheet(workbook_add_worksheet(workbook, "Auswertung"), formats, content);
    WriteBillingSheet(workbook_add_worksheet(workbook, "Abrechnung"), formats, content);
    // The library writes the file only at close, so the close result decides success.
    return workbook_close(workbook) == LXW_NO_ERROR;
}

bool FlushFile(const std::string& file) {
    // The library has closed its own handle, so the file is reopened read-only just to fsync it. A
    // failed close counts as a failure too.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool flushed = ::fsync(fd) == 0;
    return ::close(fd) == 0 && flushed;
}

} // namespace

bool WriteEvaluationWorkbook(const std::string& path, const EvaluationWorkbook& workbook,
                             Prompter& prompter) {
    std::string temporary;
    const int fd = CreateSiblingTemp(path, temporary);
    if (fd < 0) {
        prompter.Show(RefusalText(path, errno), MessageIcon::Warning);
        return false;
    }
    ::fchmod(fd, ModeOfFileOrDefault(path));
    ::close(fd);
    // The steps run in the order write, flush, rename, and each runs only if the one before
    // succeeded. The target is therefore replaced only by a file whose data was flushed.
    const bool written = WriteWorkbookFile(temporary, workbook) && FlushFile(temporary) &&
                         std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!written) {
        ::unlink(temporary.c_str());
        prompter.Show("Die Arbeitsmappe\n" + path + "\nkonnte nicht geschrieben werden.",
                      MessageIcon::Warning);
        return false;
    }
    SyncDirectoryOf(path);
    return true;
}
