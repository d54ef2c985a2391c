#pragma once

#include "support/JsonReader.h"

#include <string>

// A workbook read back by openpyxl, a reader independent of the writer
// (tests/support/read_workbook.py, run by the system's Python, for which the install script
// installs python3-openpyxl): "title", "subject", "description", "order" (sheet names) and
// per sheet in "sheets" its "freeze" cell, column "widths" and "rows" of cells with "value",
// "format" and "fill" (RRGGBB of a solid fill), null for an empty cell. A failed read fails
// the test.
JsonValue ReadWorkbook(const std::string& file);
