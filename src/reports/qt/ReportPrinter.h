#pragma once

#include <memory>

class QPrinter;
class QWidget;
class ReportDocument;

// The printer of the program's windows: the platform's print, preview and page set-up
// dialogs on one printer, so that the choices of one job carry over to the next.
class ReportPrinter {
public:
    ReportPrinter();
    ~ReportPrinter();
    ReportPrinter(const ReportPrinter&) = delete;
    ReportPrinter& operator=(const ReportPrinter&) = delete;

    // Made on first use (finding the printers can take a moment), with the report layout.
    QPrinter& Printer();

    // "Drucker&einrichtung...": paper and orientation for the following jobs.
    void Setup(QWidget* parent);
    // The print dialog, then the document's pages (all, or the range chosen there). False
    // when the dialog was cancelled or the printer could not be started.
    bool Print(ReportDocument& document, QWidget* parent);
    // The print preview of the document (its print button prints it as well).
    void Preview(ReportDocument& document, QWidget* parent);

private:
    std::unique_ptr<QPrinter> printer_;
};
