#pragma once

#include <QDate>
#include <QDateEdit>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <cstdint>

// Stored timestamps (seconds since 1970, UTC) as calendar dates in local time, and the date
// fields of the dialogs.
inline QDate DateOf(int32_t timestamp) {
    return QDateTime::fromSecsSinceEpoch(timestamp).date();
}

// Local midnight of the date.
inline int32_t TimestampOf(const QDate& date) {
    return static_cast<int32_t>(QDateTime(date, QTime(0, 0)).toSecsSinceEpoch());
}

// A date field "dd.MM.yyyy" with a calendar; a stored 0 ("no date") shows as a dash instead
// of 01.01.1970.
inline QDateEdit* MakeDateEdit(const char* name, QWidget* parent) {
    auto* edit = new QDateEdit(parent);
    edit->setObjectName(QString::fromUtf8(name));
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    edit->setCalendarPopup(true);
    edit->setMinimumDate(QDateTime::fromSecsSinceEpoch(0).date());
    edit->setSpecialValueText(QStringLiteral("-"));
    return edit;
}
