/*
 * Converts texts between std::string and QString, turning CR LF line ends into LF and back for
 * multi-line texts. Fills and reads drop-downs whose item data holds a record key. Also builds the
 * shared OK/Cancel box, measures the width a dialog title needs, and draws a label cut off at its
 * right edge.
 */
#include "capture/ui/DialogSupport.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStyle>

QString MultiLineToQ(const std::string& text) {
    // Only CR LF pairs become LF, and a lone CR stays: "a\r\nb" is shown as "a\nb".
    return ToQ(text).replace("\r\n", "\n");
}

std::string MultiLineFromQ(const QString& text) {
    // A copy is needed because replace works in place and the argument is const; every LF becomes
    // CR LF, so "a\nb" is stored as "a\r\nb".
    QString lines = text;
    return FromQ(lines.replace("\n", "\r\n"));
}

int CurrentKey(const QComboBox& combo) {
    // The index is checked first because with no choice currentData() gives an invalid QVariant
    // whose toInt() is 0, which would read as key 0.
    return combo.currentIndex() < 0 ? -1 : combo.currentData().toInt();
}

void SelectKey(QComboBox& combo, int key) {
    // findData gives -1 when no entry carries the key, and setCurrentIndex(-1) leaves the
    // drop-down without a choice.
    combo.setCurrentIndex(combo.findData(key));
}

void FillChoices(QComboBox& combo, const std::vector<ListChoice>& choices, int key) {
    // The blocker keeps currentIndexChanged from firing during clear, add and select, so connected
    // slots never see a half-filled list; it is released on return.
    const QSignalBlocker blocker(combo);
    combo.clear();
    for (const auto& choice : choices)
        combo.addItem(ToQ(choice.text), choice.key);
    SelectKey(combo, key);
}

QDialogButtonBox* MakeOkCancel(QWidget* dialog) {
    // Parented to the dialog, so Qt deletes the box with it.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("okButton");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("cancelButton");
    // Accept and reject are wired only when the widget is a QDialog; otherwise the caller connects
    // the box's signals.
    if (auto* asDialog = qobject_cast<QDialog*>(dialog)) {
        QObject::connect(buttons, &QDialogButtonBox::accepted, asDialog, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, asDialog, &QDialog::reject);
    }
    return buttons;
}

int TitleBarWidth(const QWidget& dialog) {
    // Measured in the dialog's font made bold. A title 200 px wide with a line height of 16 px
    // gives 200 + 9 × 16 + 40 = 384.
    QFont font = dialog.font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    // Three window buttons of about two text lines each, the icon and the frame.
    return metrics.horizontalAdvance(dialog.windowTitle()) + 9 * metrics.height() + 40;
}

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
    // The Ignored horizontal policy lets the layout make the label narrower than its text, so a
    // long text cannot widen the window.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ElidedLabel::SetFullText(const QString& text) {
    setText(text);
    setToolTip(text);
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect area = contentsRect();
    // The text is cut off again at each paint, to whatever width the label has then, while text()
    // keeps the whole text.
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
    style()->drawItemText(&painter, area, static_cast<int>(alignment()), palette(), isEnabled(),
                          shown, foregroundRole());
}
