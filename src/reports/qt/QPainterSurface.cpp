/*
 * Maps the Surface drawing calls onto a QPainter. Logical points are scaled by the dpi for the
 * mapping mode and offset from the printable area's top left corner, with y flipped in the
 * millimetre modes. The font, pen, alignment and extra are read from the Surface base state on
 * every call and turned into Qt objects. Texts are placed by the top of their cell, with the
 * baseline drawn one ascent lower. The factories fix the area and dpi for a paged device or a
 * widget.
 */
#include "reports/qt/QPainterSurface.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPen>
#include <QWidget>

#include <cmath>
#include <vector>

namespace {

QColor ToQColor(Colour colour) {
    return QColor(colour.red, colour.green, colour.blue);
}

QString ToQString(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The characters of a text one by one (a character outside the basic plane is one pair).
std::vector<QString> Characters(const QString& text) {
    std::vector<QString> characters;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2
                                                                                             : 1;
        characters.push_back(text.mid(i, length));
        i += length - 1;
    }
    return characters;
}

} // namespace

// Maps three common faces, and an empty face, to the metric-compatible Liberation families; any
// other face is passed to Qt unchanged.
QString ResolveFontFamily(const std::string& face) {
    if (face == "Arial" || face.empty())
        return QStringLiteral("Liberation Sans");
    if (face == "Courier New")
        return QStringLiteral("Liberation Mono");
    if (face == "Times New Roman")
        return QStringLiteral("Liberation Serif");
    return ToQString(face);
}

QPainterSurface::QPainterSurface(QPainter& painter, const QRectF& printableArea, double dpiX,
                                 double dpiY)
    : painter_(painter), area_(printableArea), dpiX_(dpiX), dpiY_(dpiY) {
    // The render hints are set on the shared painter and stay on it after this surface is gone.
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

QPainterSurface QPainterSurface::ForPagedDevice(QPainter& painter, QPagedPaintDevice& device,
                                                int resolution) {
    // The painter's origin is the top left corner of the paint rectangle.
    const QRect paint = device.pageLayout().paintRectPixels(resolution);
    // The same resolution is used for both axes.
    return QPainterSurface(painter, QRectF(0, 0, paint.width(), paint.height()), resolution,
                           resolution);
}

QPainterSurface QPainterSurface::ForWidget(QPainter& painter, const QWidget& widget) {
    return QPainterSurface(painter, QRectF(widget.rect()), widget.logicalDpiX(),
                           widget.logicalDpiY());
}

double QPainterSurface::ScaleX() const {
    switch (Mapping()) {
    case MappingMode::TenthMillimetre:
        // At 600 dpi one tenth of a millimetre is 600 / 254 ≈ 2.362 pixels, so 2100 units (210 mm)
        // come to about 4961 pixels.
        return dpiX_ / 254.0;
    case MappingMode::HundredthMillimetre:
        return dpiX_ / 2540.0;
    case MappingMode::DevicePixels:
        return 1.0;
    }
    return 1.0;
}

double QPainterSurface::ScaleY() const {
    switch (Mapping()) {
    case MappingMode::TenthMillimetre:
        return dpiY_ / 254.0;
    case MappingMode::HundredthMillimetre:
        return dpiY_ / 2540.0;
    case MappingMode::DevicePixels:
        return 1.0;
    }
    return 1.0;
}

QPointF QPainterSurface::ToDevice(Point point) const {
    const double x = area_.left() + point.x * ScaleX();
    if (Mapping() == MappingMode::DevicePixels)
        return {x, area_.top() + point.y};
    // With y pointing up, points on the page have negative y, so subtracting moves down: y = -100
    // at 254 dpi lands 100 pixels below the top.
    return {x, area_.top() - point.y * ScaleY()};
}

QRectF QPainterSurface::ToDevice(const Rect& rect) const {
    // Normalising gives a positive width and height whichever way y points.
    return QRectF(ToDevice(Point{rect.left, rect.top}), ToDevice(Point{rect.right, rect.bottom}))
        .normalized();
}

Rect QPainterSurface::PrintableArea() const {
    const int width = static_cast<int>(area_.width() / ScaleX());
    const int height = static_cast<int>(area_.height() / ScaleY());
    if (Mapping() == MappingMode::DevicePixels)
        return {0, 0, width, height};
    // The area is converted back to logical units with truncation; in the y-up modes the bottom is
    // negative because the page lies below the origin.
    return {0, 0, width, -height};
}

int QPainterSurface::HundredthsToPixels(int hundredths) const {
    // This always uses the vertical dpi, whatever the mapping: 100 hundredths (1 mm) at 254 dpi
    // give 10 pixels.
    return static_cast<int>(std::lround(hundredths * dpiY_ / 2540.0));
}

QFont QPainterSurface::DeviceFont() const {
    const Font& font = CurrentFont();
    // A negative height is the em; a positive one the cell, about 1.15 em for these faces.
    double em = std::abs(font.height) * ScaleY();
    if (font.height > 0)
        em /= 1.15;
    QFont result(ResolveFontFamily(font.face));
    result.setStyleHint(font.family == FontFamily::Modern ? QFont::TypeWriter : QFont::SansSerif);
    const int deviceDpi = painter_.device() ? painter_.device()->logicalDpiY() : 72;
    // The em in device pixels is converted to points at the device's dpi, or 72 without a device,
    // with a floor of 0.1. For example, height -100 in tenth millimetres at 600 dpi gives about
    // 236.2 pixels, which is about 28.35 points (10 mm).
    result.setPointSizeF(std::max(0.1, em * 72.0 / deviceDpi));
    // Only weights of 700 and above are bold; 600 draws normal.
    result.setWeight(font.weight >= kWeightBold ? QFont::Bold : QFont::Normal);
    result.setItalic(font.italic);
    result.setUnderline(font.underline);
    // With kerning off, a string's advance does not gain pair adjustments, so it stays in step
    // with the per-character layout used for character extra.
    result.setKerning(false);
    result.setHintingPreference(QFont::PreferNoHinting);
    return result;
}

// The character extra is laid out by hand, one character at a time: Qt scales a font's
// absolute letter spacing by the ratio of the device's resolution to the screen's, so that
// on a printer or PDF writer the letters would stand ten times too far apart.
double QPainterSurface::TextWidth(const QFontMetricsF& metrics, const QString& text) const {
    if (CharacterExtra() == 0)
        return metrics.horizontalAdvance(text);
    double width = 0;
    for (const QString& character : Characters(text))
        width += metrics.horizontalAdvance(character) + CharacterExtra() * ScaleX();
    return width;
}

void QPainterSurface::DrawText(Point at, const std::string& text) {
    if (text.empty())
        return;
    const QString qtext = ToQString(text);
    const QFont font = DeviceFont();
    const QFontMetricsF metrics(font, painter_.device());
    const double width = TextWidth(metrics, qtext);
    double x = 0;
    // Right alignment starts the text one width to the left of the point, centre alignment half a
    // width; left and any other value start at the point.
    if (TextAlignment() == kAlignRight)
        x = -width;
    else if (TextAlignment() == kAlignCentre)
        x = -width / 2;

    painter_.save();
    painter_.translate(ToDevice(at));
    // Whole turns are skipped. Qt's positive angle turns clockwise on a y-down device, so the sign
    // is flipped: 900 gives -90 degrees.
    if (CurrentFont().escapement % 3600 != 0)
        painter_.rotate(-CurrentFont().escapement / 10.0);
    // The fill uses the same cell as MeasureText, and since it is drawn after the rotation it
    // turns with the text.
    if (OpaqueBackground())
        painter_.fillRect(QRectF(x, 0, width, metrics.ascent() + metrics.descent()),
                          ToQColor(BackgroundColour()));
    painter_.setFont(font);
    painter_.setPen(ToQColor(TextColour()));
    if (CharacterExtra() == 0) {
        // The baseline sits one ascent below the reference point, which puts the point at the top
        // of the text cell.
        painter_.drawText(QPointF(x, metrics.ascent()), qtext);
    } else {
        for (const QString& character : Characters(qtext)) {
            painter_.drawText(QPointF(x, metrics.ascent()), character);
            x += metrics.horizontalAdvance(character) + CharacterExtra() * ScaleX();
        }
    }
    // Restoring undoes the translation, rotation, font and pen, so nothing carries over to the
    // next call.
    painter_.restore();
}

void QPainterSurface::DrawTextClipped(const Rect& clip, Point at, const std::string& text) {
    painter_.save();
    // IntersectClip narrows any clip already set on the painter; restore removes it again.
    painter_.setClipRect(ToDevice(clip), Qt::IntersectClip);
    DrawText(at, text);
    painter_.restore();
}

Size QPainterSurface::MeasureText(const std::string& text) const {
    const QFontMetricsF metrics(DeviceFont(), painter_.device());
    const double width = TextWidth(metrics, ToQString(text));
    const double height = metrics.ascent() + metrics.descent();
    // Width and height are rounded back to logical units; the height is ascent plus descent, the
    // same cell that the opaque fill covers.
    return {static_cast<int>(std::lround(width / ScaleX())),
            static_cast<int>(std::lround(height / ScaleY()))};
}

void QPainterSurface::DrawLine(Point from, Point to) {
    const Pen& pen = CurrentPen();
    // A Null pen draws nothing at all.
    if (pen.style == PenStyle::Null)
        return;
    QPen qpen(ToQColor(pen.colour));
    qpen.setStyle(pen.style == PenStyle::Dot    ? Qt::DotLine
                  : pen.style == PenStyle::Dash ? Qt::DashLine
                                                : Qt::SolidLine);
    // Square caps extend each end by half the pen width, so rules that meet at a tab close their
    // corners.
    qpen.setCapStyle(Qt::SquareCap);
    qpen.setWidthF(pen.width == 0 ? 0 : pen.width * ScaleX());
    // Width 0 gives a cosmetic one-pixel pen at any scale; other widths are scaled by ScaleX even
    // for vertical lines, so 5 tenth millimetres at 600 dpi give about 11.8 pixels.
    qpen.setCosmetic(pen.width == 0);
    painter_.setPen(qpen);
    painter_.drawLine(ToDevice(from), ToDevice(to));
}

void QPainterSurface::FillRect(const Rect& rect, Colour colour) {
    painter_.fillRect(ToDevice(rect), ToQColor(colour));
}

void QPainterSurface::FillRects(const std::vector<Rect>& rects, Colour colour) {
    if (rects.empty())
        return;
    std::vector<QRectF> device;
    device.reserve(rects.size());
    for (const Rect& rect : rects)
        device.push_back(ToDevice(rect));
    painter_.save();
    // No pen means the rectangles get no outline, as with FillRect; save and restore keep the
    // brush and pen from reaching later calls.
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(ToQColor(colour));
    painter_.drawRects(device.data(), static_cast<int>(device.size()));
    painter_.restore();
}

void QPainterSurface::DrawBitmap(const Bitmap& bitmap, const Rect& target) {
    // The call returns without drawing unless the buffer holds exactly width × height pixels,
    // since the image below reads that many from it.
    if (bitmap.width <= 0 || bitmap.height <= 0 ||
        bitmap.pixels.size() != static_cast<size_t>(bitmap.width) * bitmap.height)
        return;
    // The image reads the vector's memory with a stride of width × 4 bytes; Format_RGB32 matches
    // the 0x00RRGGBB layout.
    const QImage image(reinterpret_cast<const uchar*>(bitmap.pixels.data()), bitmap.width,
                       bitmap.height, bitmap.width * 4, QImage::Format_RGB32);
    painter_.drawImage(ToDevice(target), image);
}
