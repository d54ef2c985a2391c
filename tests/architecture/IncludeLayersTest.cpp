// Keeps the include graph of src/ pointing down the layers:
//   base → records → persistence → evaluation → capture, exchange, reports → lists → app, cli
// A ui/ or qt/ folder sits above every Qt-free folder: it may use the Qt-free part of any
// subsystem and the ui/ or qt/ part of its own level or below. Qt-free folders include no
// Qt header.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Level of each top folder under src/. A Qt-free file may include its own folder or a lower level;
// folders on the same level (capture, exchange, reports) may not include each other.
const std::map<std::string, int> kLevels = {
    {"base", 0},    {"records", 1}, {"persistence", 2}, {"evaluation", 3}, {"capture", 4},
    {"exchange", 4}, {"reports", 4}, {"lists", 5},       {"app", 6},        {"cli", 6},
};

struct Place {
    std::string folder;
    bool windowed = false; // in a ui/ or qt/ subfolder
};

// "capture/ui/SheetEditor.h" → {capture, windowed}
Place PlaceOf(const std::string& relativePath) {
    // Without a slash, npos makes substr take the whole path as the folder, and windowed stays
    // false.
    const auto slash = relativePath.find('/');
    Place place{relativePath.substr(0, slash), false};
    if (slash != std::string::npos) {
        const std::string rest = relativePath.substr(slash + 1);
        // Only the segment right after the top folder counts: "capture/ui/x.h" is windowed,
        // "capture/a/ui/x.h" is not.
        place.windowed = rest.rfind("ui/", 0) == 0 || rest.rfind("qt/", 0) == 0;
    }
    return place;
}

// Why `file` (relative to src/) may not have this include line; nothing when it may.
std::optional<std::string> Violation(const std::string& file, const std::string& line) {
    // Captures the quoted path of a local include; angle-bracket includes are only checked against
    // the Qt pattern.
    static const std::regex local(R"(^\s*#\s*include\s+"([^"]+)\")");
    // Every angle-bracket header whose name starts with a capital Q counts as Qt.
    static const std::regex qt(R"(^\s*#\s*include\s+<Q)");
    const Place from = PlaceOf(file);
    // A file outside the table makes every one of its lines a violation, whatever the line holds.
    if (!kLevels.count(from.folder))
        return "file outside the known folders";
    // app and cli may use Qt anywhere in their folders, not just under ui/ or qt/.
    const bool fromQtFree = !from.windowed && from.folder != "app" && from.folder != "cli";
    if (fromQtFree && std::regex_search(line, qt))
        return "Qt header in a Qt-free folder";
    std::smatch match;
    if (!std::regex_search(line, match, local))
        return std::nullopt;
    const std::string target = match[1];
    // Only paths with a folder are placed; a bare name such as "ui_ViewAuswahl.h" passes for every
    // file.
    if (target.find('/') == std::string::npos)
        return std::nullopt; // a header beside the file (generated ui forms)
    const Place to = PlaceOf(target);
    if (!kLevels.count(to.folder))
        return "include of an unknown folder";
    const int fromLevel = kLevels.at(from.folder);
    const int toLevel = kLevels.at(to.folder);
    // The programs may include any subsystem at any level, windowed or not, and their own folder,
    // but not the other program.
    if (from.folder == "app" || from.folder == "cli") {
        if ((to.folder == "app" || to.folder == "cli") && to.folder != from.folder)
            return "the two programs do not include each other";
        return std::nullopt;
    }
    if (from.windowed) {
        if (to.folder == "app" || to.folder == "cli")
            return "windows of a subsystem use no program folder";
        // Windowed code may use Qt-free code of any level, such as base/ui including
        // lists/ValueListEditor.h, but windowed code only on its own level or below.
        if (to.windowed && toLevel > fromLevel)
            return "windows of a higher layer";
        return std::nullopt;
    }
    // From here on the including file is Qt-free and may reach only Qt-free code of its own folder
    // or a lower level.
    if (to.windowed)
        return "a Qt-free folder includes windows";
    if (toLevel > fromLevel)
        return "a folder of a higher layer";
    // Same level, different folder: reports including capture is refused even though neither is
    // higher.
    if (toLevel == fromLevel && to.folder != from.folder)
        return "a sibling folder of the same layer";
    return std::nullopt;
}

TEST(IncludeLayersTest, RuleTable) {
    struct Case {
        const char* file;
        const char* line;
        bool allowed;
    };
    // Each case pairs a file path relative to src/ with one of its lines and whether the rules
    // accept it.
    const Case cases[] = {
        {"persistence/CDb.h", "#include \"records/PointLists.h\"", true},
        {"persistence/CDb.h", "#include \"evaluation/LotLists.h\"", false},
        {"records/Stationing.h", "#include \"base/Strings.h\"", true},
        {"records/Stationing.h", "#include \"capture/LotStore.h\"", false},
        {"reports/Druck.cpp", "#include \"capture/LotStore.h\"", false},
        {"reports/Druck.cpp", "#include \"reports/qt/QtSurface.h\"", false},
        {"evaluation/Auswertung.cpp", "#include <QString>", false},
        {"evaluation/Auswertung.cpp", "#include <vector>", true},
        {"capture/ui/LotDialog.cpp", "#include <QDialog>", true},
        {"capture/ui/LotDialog.cpp", "#include \"exchange/ui/GaugeFileDialog.h\"", true},
        {"capture/ui/LotDialog.cpp", "#include \"reports/qt/ReportPrinter.h\"", true},
        {"capture/ui/LotDialog.cpp", "#include \"lists/ui/ValueListDialog.h\"", false},
        {"capture/ui/LotDialog.cpp", "#include \"app/MainFrame.h\"", false},
        {"lists/ui/ValueListDialog.cpp", "#include \"capture/ui/LotDialog.h\"", true},
        {"base/ui/WaitCursor.cpp", "#include \"lists/ValueListEditor.h\"", true},
        {"app/MainFrame.cpp", "#include \"capture/ui/LotDialog.h\"", true},
        {"cli/CliReport.cpp", "#include \"reports/qt/QtSurface.h\"", true},
        {"cli/CliReport.cpp", "#include \"app/MainFrame.h\"", false},
        {"app/ViewAuswahl.cpp", "#include \"ui_ViewAuswahl.h\"", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!Violation(c.file, c.line).has_value(), c.allowed) << c.file << ": " << c.line;
}

TEST(IncludeLayersTest, SourceTreeFollowsTheLayers) {
    // The source root comes from a compile definition, so the test reads the real tree.
    const fs::path src = fs::path(STRATANA_SOURCE_DIR) / "src";
    ASSERT_TRUE(fs::is_directory(src)) << src;
    int files = 0;
    std::vector<std::string> violations;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const auto extension = entry.path().extension();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp"))
            continue;
        const std::string relative = fs::relative(entry.path(), src).generic_string();
        // Files directly in src/ belong to no layer folder and are skipped.
        if (relative.find('/') == std::string::npos)
            continue;
        ++files;
        std::ifstream in(entry.path());
        std::string line;
        // Every line is checked; lines matching neither include pattern pass inside Violation.
        for (int number = 1; std::getline(in, line); ++number)
            if (const auto why = Violation(relative, line))
                violations.push_back(relative + ":" + std::to_string(number) + ": " + line +
                                     "  (" + *why + ")");
    }
    // Guards against a wrong source path or filter that would pass while checking almost nothing.
    EXPECT_GT(files, 100);
    for (const auto& violation : violations)
        ADD_FAILURE() << violation;
}

} // namespace
