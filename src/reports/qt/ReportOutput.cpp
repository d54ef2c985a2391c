/*
 * Sets up a windowless Qt GUI application for fonts and painting, and renders report documents to
 * PDF or SVG. Both writers paint into an in-memory QBuffer and hand the bytes to
 * WriteFileAtomically through WriteBytes only once drawing has succeeded, so a failed drawing
 * leaves nothing written at the target path. The PDF path draws every page through
 * PrintDocumentPages on a QPdfWriter with the shared report page layout. The SVG path prepares the
 * document on one surface and draws page 1 on a second. Qt fonts need an existing QGuiApplication,
 * which EnsurePaintingApplication provides.
 */
#include "reports/qt/ReportOutput.h"

#include "base/Files.h"
#include "reports/ReportDocument.h"
#include "reports/qt/PagedOutput.h"
#include "reports/qt/QPainterSurface.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <clocale>
#include <cstdio>
#include <cstdlib>

namespace {

// A program without windows reports its own errors; Qt's notes about the platform (such as a
// missing XDG_RUNTIME_DIR) would only disturb its output.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // Debug, info and warning messages are dropped; only critical and fatal ones reach stderr, in
    // the local 8-bit encoding.
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

} // namespace

#if defined(__SANITIZE_ADDRESS__)
// fontconfig keeps its configuration until the process ends.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer suppression list: leaks reported inside libfontconfig are not counted as
    // failures.
    return "leak:libfontconfig.so\n";
}
extern "C" const char* __lsan_default_options() {
    // Keeps the sanitizer from listing the suppressed leaks in its report.
    return "print_suppressions=0";
}
#endif

void EnsurePaintingApplication() {
    // A second call, or a host that already made its own application object, returns here, so only
    // one application object ever exists.
    if (QCoreApplication::instance())
        return;
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // Offscreen is chosen only when neither an X11 nor a Wayland display is set (unset or empty
    // counts alike); an explicit QT_QPA_PLATFORM always wins.
    if ((!display || !*display) && (!wayland || !*wayland) && !std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qInstallMessageHandler(QuietMessages);
    // QGuiApplication keeps references to argc and argv, so they are static to outlive this call.
    static int argc = 1;
    static char name[] = "stratana-cli";
    static char* argv[] = {name, nullptr};
    // Kept until the process ends: Qt allows one application object per process.
    static QGuiApplication* application = new QGuiApplication(argc, argv);
    (void)application;
    // Qt takes the locale from the environment; printf-style number texts must keep ".".
    std::setlocale(LC_NUMERIC, "C");
}

std::string SystemDecimalSeparator() {
    return QLocale::system().decimalPoint().toStdString();
}

namespace {

// The length is passed explicitly, so embedded zero bytes are written too; on failure the message
// names the path.
bool WriteBytes(const QByteArray& bytes, const std::string& path, std::string& error) {
    if (!WriteFileAtomically(path,
                             std::string(bytes.constData(), static_cast<size_t>(bytes.size())))) {
        error = "Die Datei " + path + " konnte nicht geschrieben werden.";
        return false;
    }
    return true;
}

} // namespace

bool WriteReportPdf(ReportDocument& document, const std::string& path, std::string& error) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer lives in its own scope, so it is gone before the buffer is closed and its
        // bytes are read.
        QPdfWriter writer(&buffer);
        // The same resolution is handed to PrintDocumentPages, so the surface's pixels match the
        // writer's.
        writer.setResolution(1200);
        writer.setPageLayout(ReportPageLayout());
        writer.setTitle(QString::fromStdString(document.Title()));
        writer.setCreator(QStringLiteral("Stratana " STRATANA_VERSION));
        // Returning here skips WriteBytes, so nothing is written at path.
        if (!PrintDocumentPages(document, writer, writer.resolution())) {
            error = "Der Bericht konnte nicht gezeichnet werden.";
            return false;
        }
    }
    buffer.close();
    return WriteBytes(buffer.data(), path, error);
}

bool WriteReportSvg(ReportDocument& document, const std::string& path, std::string& error) {
    // 0.1 mm per unit: an A4 page is 2100 x 2970 units.
    constexpr int kResolution = 254;
    const QPageLayout layout = ReportPageLayout();
    // Millimetres to whole SVG units: 210.0 mm becomes 2100.
    const auto tenths = [](double millimetres) { return qRound(millimetres * 10); };
    const QRectF full = layout.fullRect(QPageLayout::Millimeter);
    const QRectF inner = layout.paintRect(QPageLayout::Millimeter);
    // The view box covers the whole sheet from the origin, while paint is the layout's printable
    // rectangle inside it, offset by the margins.
    const QRect page(0, 0, tenths(full.width()), tenths(full.height()));
    const QRect paint(tenths(inner.left()), tenths(inner.top()), tenths(inner.width()),
                      tenths(inner.height()));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setResolution(kResolution);
        generator.setSize(page.size());
        generator.setViewBox(page);
        generator.setTitle(QString::fromStdString(document.Title()));
        generator.setDescription(QStringLiteral("Stratana " STRATANA_VERSION));
        QPainter painter;
        if (!painter.begin(&generator)) {
            error = "Der Bericht konnte nicht gezeichnet werden.";
            return false;
        }
        {
            // Prepare runs on a throwaway surface in its own scope; page 1 is then drawn on a
            // second surface over the same painter and area.
            QPainterSurface first(painter, QRectF(paint), kResolution, kResolution);
            document.Prepare(first);
        }
        QPainterSurface surface(painter, QRectF(paint), kResolution, kResolution);
        document.DrawPage(surface, 1);
        // The painter is ended before the generator leaves scope, so the SVG output is complete in
        // the buffer.
        painter.end();
    }
    buffer.close();
    return WriteBytes(buffer.data(), path, error);
}
