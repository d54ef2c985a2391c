#pragma once

#include <string>

// The poppler tools on a PDF file of a test directory (paths without single quotes).

// The output of `command 'file' after`, standard error included.
std::string Poppler(const std::string& command, const std::string& file,
                    const std::string& after = "");
// The page count that pdfinfo reports; -1 when it reports none.
int PdfPages(const std::string& file);
// The text of the file, laid out as on the page.
std::string PdfText(const std::string& file);
