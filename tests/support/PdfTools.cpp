/*
 * Runs poppler command-line tools through popen and parses their text. Poppler captures stdout
 * together with stderr, PdfPages reads the number after "Pages:", and PdfText has pdftotext write
 * to standard output.
 */
#include "support/PdfTools.h"

#include <cstdio>
#include <memory>

std::string Poppler(const std::string& command, const std::string& file, const std::string& after) {
    const std::string line = command + " '" + file + "' " + after + " 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(line.c_str(), "r"), pclose);
    std::string output;
    if (!pipe)
        return output;
    char buffer[4096];
    size_t read = 0;
    while ((read = fread(buffer, 1, sizeof buffer, pipe.get())) > 0)
        output.append(buffer, read);
    return output;
}

int PdfPages(const std::string& file) {
    const std::string info = Poppler("pdfinfo", file);
    const size_t at = info.find("Pages:");
    // Parses the text after the six characters of "Pages:"; stoi skips the leading spaces.
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

std::string PdfText(const std::string& file) {
    return Poppler("pdftotext -layout", file, "-");
}
