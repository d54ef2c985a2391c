#pragma once

#include "reports/Surface.h"

#include <QFont>
#include <QPainter>
#include <QRectF>

class QFontMetricsF;
class QPagedPaintDevice;
class QWidget;

// The printing surface on a QPainter: a printer, a PDF writer or a widget. The printable
// area is given in device pixels; the logical units of the mapping are converted with the
// device's resolution. "Arial" and "Courier New" are drawn with their metric-compatible
// Liberation fonts.
class QPainterSurface : public Surface {
public:
    QPainterSurface(QPainter& painter, const QRectF& printableArea, double dpiX, double dpiY);
    // The paint rectangle of a printer or PDF writer at its resolution.
    static QPainterSurface ForPagedDevice(QPainter& painter, QPagedPaintDevice& device,
                                          int resolution);
    // The whole widget at its logical resolution.
    static QPainterSurface ForWidget(QPainter& painter, const QWidget& widget);

    Rect PrintableArea() const override;
    int HundredthsToPixels(int hundredths) const override;
    void DrawText(Point at, const std::string& text) override;
    void DrawTextClipped(const Rect& clip, Point at, const std::string& text) override;
    Size MeasureText(const std::string& text) const override;
    void DrawLine(Point from, Point to) override;
    void FillRect(const Rect& rect, Colour colour) override;
    void FillRects(const std::vector<Rect>& rects, Colour colour) override;
    void DrawBitmap(const Bitmap& bitmap, const Rect& target) override;

private:
    double ScaleX() const;
    double ScaleY() const;
    QPointF ToDevice(Point point) const;
    QRectF ToDevice(const Rect& rect) const;
    QFont DeviceFont() const;
    // The width of a text in device pixels, with the character extra after every character.
    double TextWidth(const QFontMetricsF& metrics, const QString& text) const;

    QPainter& painter_;
    QRectF area_;
    double dpiX_;
    double dpiY_;
};

// The family that draws a face name of the reports.
QString ResolveFontFamily(const std::string& face);
