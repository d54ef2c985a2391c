/*
 * Runs the Python workbook reader on one file through a shell pipe, collects everything it prints
 * and parses that text as JSON.
 */
#include "support/WorkbookReader.h"

#include <cstdio>
#include <gtest/gtest.h>

JsonValue ReadWorkbook(const std::string& file) {
    const std::string command = std::string("/usr/bin/python3 ") + STRATANA_SOURCE_DIR +
                                "/tests/support/read_workbook.py '" + file + "' 2>&1";
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot run " << command;
        return {};
    }
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, n);
    // A nonzero exit fails the test and shows the captured output, since stderr is merged into it.
    EXPECT_EQ(::pclose(pipe), 0) << output;
    return ParseJson(output);
}
