#pragma once

// Report output through Qt for programs that have no window of their own. This header
// includes no Qt header, so that the command-line tool stays free of Qt.

#include <string>

class ReportDocument;

// Makes sure that a Qt GUI application object exists for fonts and painting (created once
// and kept for the rest of the process; without a display it runs on the offscreen
// platform). Numbers keep being formatted with a decimal point by the C library.
void EnsurePaintingApplication();

// The decimal separator of the system locale.
std::string SystemDecimalSeparator();

// Renders every page of the document into a PDF file (A4 portrait) and writes it at once;
// false with a message in `error` when nothing could be written.
bool WriteReportPdf(ReportDocument& document, const std::string& path, std::string& error);

// Renders the first page of the document as an SVG file of an A4 page (the printable area
// 5 mm from the edges, 0.1 mm per SVG unit), written at once; false with a message in
// `error` when nothing could be written.
bool WriteReportSvg(ReportDocument& document, const std::string& path, std::string& error);
