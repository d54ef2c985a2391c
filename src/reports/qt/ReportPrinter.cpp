/*
 * Drives the Qt print, preview and page set-up dialogs over one lazily created QPrinter held by
 * ReportPrinter, so paper and orientation carry over between jobs. Print and Preview name the job
 * and reset the page range before their dialogs, then hand the document to PrintDocumentPages at
 * the printer's resolution. A chosen range is served through the PageRange adapter, which
 * renumbers part of the wrapped document from 1.
 */
#include "reports/qt/ReportPrinter.h"

#include "reports/ReportDocument.h"
#include "reports/qt/PagedOutput.h"

#include <QGuiApplication>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <algorithm>

namespace {

// The pages from `first` to `last` of a document, as a document of their own.
class PageRange : public ReportDocument {
public:
    // PageCount is last - first + 1, so last must not be below first; Print checks this before
    // making one.
    PageRange(ReportDocument& document, int first, int last)
        : document_(document), first_(first), last_(last) {}
    std::string Title() const override { return document_.Title(); }
    void Prepare(Surface& surface) override { document_.Prepare(surface); }
    int PageCount() const override { return last_ - first_ + 1; }
    void DrawPage(Surface& surface, int page) override {
        // Page 1 of the range is page `first` of the document: for pages 3 to 5, page 2 draws page
        // 4.
        document_.DrawPage(surface, first_ + page - 1);
    }

private:
    ReportDocument& document_;
    int first_;
    int last_;
};

void NameJob(QPrinter& printer, const ReportDocument& document) {
    printer.setDocName(QString::fromStdString(document.Title()));
}

} // namespace

ReportPrinter::ReportPrinter() = default;
ReportPrinter::~ReportPrinter() = default;

QPrinter& ReportPrinter::Printer() {
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // The report layout is set only when the printer is made, so later Setup choices are not
        // overwritten.
        printer_->setPageLayout(ReportPageLayout());
    }
    return *printer_;
}

void ReportPrinter::Setup(QWidget* parent) {
    QPageSetupDialog dialog(&Printer(), parent);
    dialog.exec();
}

bool ReportPrinter::Print(ReportDocument& document, QWidget* parent) {
    QPrinter& printer = Printer();
    NameJob(printer, document);
    const int pages = document.PageCount();
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("printDialog"));
    // At least 1, so the dialog's bounds stay valid for a document without pages.
    dialog.setMinMax(1, std::max(pages, 1));
    // Every job starts with all pages.
    printer.setPrintRange(QPrinter::AllPages);
    // A from page of 0 is what the check after the dialog takes as "no range chosen".
    printer.setFromTo(0, 0);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // All pages: as many as the document counts on the printer's surface.
    if (printer.printRange() != QPrinter::PageRange || printer.fromPage() <= 0)
        return PrintDocumentPages(document, printer, printer.resolution());
    const int first = std::max(printer.fromPage(), 1);
    // Clamped to the document: 2 to 9 on a 5-page document prints 2 to 5; a range wholly past the
    // end gives first > last and prints nothing, yet counts as success.
    const int last = std::min(printer.toPage(), pages);
    if (first > last)
        return true;
    PageRange range(document, first, last);
    return PrintDocumentPages(range, printer, printer.resolution());
}

void ReportPrinter::Preview(ReportDocument& document, QWidget* parent) {
    QPrinter& printer = Printer();
    NameJob(printer, document);
    printer.setPrintRange(QPrinter::AllPages);
    printer.setFromTo(0, 0);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("printPreview"));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&document](QPrinter* target) {
                         // The preview calls this whenever it needs its pages, with its own
                         // printer; the result of PrintDocumentPages is not used here.
                         PrintDocumentPages(document, *target, target->resolution());
                     });
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        dialog.resize(screen->availableGeometry().size() * 4 / 5);
    dialog.exec();
}
