/*
 * Maps the program's message kinds onto QMessageBox icons and buttons, shows the box modally over
 * the stored parent and turns the pressed button back into a MessageAnswer.
 */
#include "app/MessageBoxPrompter.h"

#include <QApplication>
#include <QMessageBox>

namespace {

// MessageIcon::None, like any value not listed, gives a box without an icon.
QMessageBox::Icon BoxIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// MessageButtons::Ok, like any value not listed, gives a single Ok button.
QMessageBox::StandardButtons BoxButtons(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

} // namespace

MessageAnswer MessageBoxPrompter::Show(const std::string& text, MessageIcon icon,
                                       MessageButtons buttons) {
    QMessageBox box(BoxIcon(icon), QStringLiteral("Stratana"), QString::fromStdString(text),
                    BoxButtons(buttons), parent_);
    // A message during a long step (saving) must not show the wait cursor.
    const bool waiting = QApplication::overrideCursor() != nullptr;
    // setOverrideCursor pushes onto Qt's cursor stack, so the arrow only covers the box and the
    // restore after exec brings the wait cursor back.
    if (waiting)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int answer = box.exec();
    if (waiting)
        QApplication::restoreOverrideCursor();
    switch (answer) {
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    case QMessageBox::Cancel:
        return MessageAnswer::Cancel;
    // An Ok or OkCancel box answered with Ok returns QMessageBox::Ok, which lands here as
    // MessageAnswer::Ok.
    default:
        // Closing a box without a Cancel button counts as its only answer.
        return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
    }
}
