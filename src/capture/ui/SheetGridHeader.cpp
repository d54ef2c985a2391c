/*
 * Paints the grid's horizontal header as three stacked text rows, taking each text from the model
 * under kHeaderRole plus the row index. Two column groups share one caption box across the first
 * row, and their own columns draw only the second and third rows below it. Every other column
 * stacks its non-empty texts and centres them vertically. The header's height is set to three font
 * lines plus padding, so paintEvent can split the viewport into equal thirds.
 */
#include "capture/ui/SheetGridHeader.h"

#include "capture/SheetGrid.h"
#include "capture/ui/SheetGridModel.h"

#include <QPainter>

namespace {

// The merged first-row captions: first and last column.
constexpr std::pair<int, int> kMergedGroups[] = {{kGridFirstValue, kGridLastValue},
                                                 {kGridFS, kGridDS}};

// A column belongs to a group when it lies between the group's first and last column, both
// included; such columns skip the ordinary full-height drawing.
bool InMergedGroup(int section) {
    for (const auto& [first, last] : kMergedGroups)
        if (section >= first && section <= last)
            return true;
    return false;
}

} // namespace

// Sections ignore clicks and are not highlighted for the current cell, since they only carry
// captions.
SheetGridHeader::SheetGridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(false);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignCenter);
}

QSize SheetGridHeader::sizeHint() const {
    QSize size = QHeaderView::sizeHint();
    // Three text lines plus 10 pixels: a 14-pixel font gives 52 pixels, which paintEvent divides
    // into rows of 17.
    size.setHeight(3 * fontMetrics().height() + 10);
    return size;
}

// Row 0, 1 or 2 maps to the role kHeaderRole, kHeaderRole + 1 or kHeaderRole + 2; with no model
// the text is empty.
QString SheetGridHeader::Text(int section, int row) const {
    if (!model())
        return {};
    return model()
        ->headerData(section, Qt::Horizontal, SheetGridModel::kHeaderRole + row)
        .toString();
}

// Viewport positions already include horizontal scrolling, so the box moves with the columns and
// runs from the left edge of `first` to the right edge of `last`.
QRect SheetGridHeader::SpanRect(int first, int last, int top, int height) const {
    const int left = sectionViewportPosition(first);
    const int right = sectionViewportPosition(last) + sectionSize(last);
    return QRect(left, top, right - left, height);
}

void SheetGridHeader::paintEvent(QPaintEvent*) {
    if (!model())
        return;
    QPainter painter(viewport());
    const QRect area = viewport()->rect();
    painter.fillRect(area, palette().button());
    // Integer division; the pixels left over go to the lower part of the merged columns.
    const int rowHeight = area.height() / 3;
    const QPen line(palette().mid().color());
    painter.setPen(palette().buttonText().color());
    auto drawLines = [&](const QRect& box) {
        painter.save();
        painter.setPen(line);
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        painter.restore();
    };
    auto drawText = [&](const QRect& box, const QString& text) {
        const QRect inner = box.adjusted(2, 0, -2, 0);
        painter.drawText(inner, Qt::AlignCenter,
                         fontMetrics().elidedText(text, Qt::ElideRight, inner.width()));
    };

    for (int section = 0; section < count(); ++section) {
        if (isSectionHidden(section))
            continue;
        const QRect column = SpanRect(section, section, 0, area.height());
        if (InMergedGroup(section)) {
            // Rows 2 and 3 under the merged caption.
            const QRect lower(column.left(), rowHeight, column.width(), area.height() - rowHeight);
            const QString second = Text(section, 1);
            const QString third = Text(section, 2);
            drawLines(lower);
            // With no third text, the second text is centred over both lower rows instead of
            // sitting in row two.
            if (third.isEmpty()) {
                drawText(lower, second);
            } else {
                drawText(QRect(lower.left(), lower.top(), lower.width(), rowHeight), second);
                drawText(QRect(lower.left(), lower.top() + rowHeight, lower.width(),
                               lower.height() - rowHeight),
                         third);
            }
            continue;
        }
        drawLines(column);
        QStringList lines;
        for (int row = 0; row < 3; ++row)
            if (!Text(section, row).isEmpty())
                lines << Text(section, row);
        // Centres the block of non-empty lines: two lines of 17 pixels in a 52-pixel header start
        // at (52 - 34) / 2 = 9.
        const int top = (area.height() - static_cast<int>(lines.size()) * rowHeight) / 2;
        for (int i = 0; i < lines.size(); ++i)
            drawText(QRect(column.left(), top + i * rowHeight, column.width(), rowHeight),
                     lines[i]);
    }
    // The group captions are drawn after all columns, so their boxes and text lie over the column
    // area. Each caption takes its text from the first row of the group's first column.
    for (const auto& [first, last] : kMergedGroups) {
        const QRect caption = SpanRect(first, last, 0, rowHeight);
        drawLines(caption);
        drawText(caption, Text(first, 0));
    }
}
