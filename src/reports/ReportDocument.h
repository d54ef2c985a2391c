#pragma once

#include <string>

class Surface;

// A printable report: its pages are drawn one after another onto a fresh page of the
// surface (printer, PDF file, preview).
class ReportDocument {
public:
    virtual ~ReportDocument() = default;
    // Called with the surface of the first page before the pages are counted and drawn;
    // a report whose paging depends on the widths of its texts measures them here.
    virtual void Prepare(Surface&) {}
    // The print job's title.
    virtual std::string Title() const = 0;
    virtual int PageCount() const = 0;
    // Draws page `page` (from 1). Each page sets the mapping it needs.
    virtual void DrawPage(Surface& surface, int page) = 0;
};
