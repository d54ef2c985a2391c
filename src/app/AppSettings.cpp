/*
 * Stores the last selected project, lot and sheet, and the column widths of each list, in
 * QSettings under keys of the form section/entry.
 */
#include "app/AppSettings.h"

#include <QSettings>

namespace {
const QString kLastSelection = QStringLiteral("Last Selection");
const QString kColumnWidths = QStringLiteral("Spaltenbreiten");

QString Key(const QString& section, const char* entry) {
    // QSettings treats the slash as a group separator, so each section is a group that
    // RemoveColumnWidths can drop whole.
    return section + QLatin1Char('/') + QLatin1String(entry);
}
} // namespace

void ReadLastSelection(CDb& db) {
    QSettings settings;
    db.currentProject = settings.value(Key(kLastSelection, "BM_ID"), -1).toInt();
    db.currentLot = settings.value(Key(kLastSelection, "BL_ID"), -1).toInt();
    db.currentSheet = settings.value(Key(kLastSelection, "AB_ID"), -1).toInt();
}

void WriteLastSelection(const CDb& db) {
    QSettings settings;
    // Writes back the same three keys that ReadLastSelection reads.
    settings.setValue(Key(kLastSelection, "BM_ID"), db.currentProject);
    settings.setValue(Key(kLastSelection, "BL_ID"), db.currentLot);
    settings.setValue(Key(kLastSelection, "AB_ID"), db.currentSheet);
}

std::string ReadColumnWidths(const char* entry) {
    // A missing entry gives an empty string.
    return QSettings().value(Key(kColumnWidths, entry)).toString().toStdString();
}

void WriteColumnWidths(const char* entry, const std::string& widths) {
    QSettings().setValue(Key(kColumnWidths, entry), QString::fromStdString(widths));
}

void RemoveColumnWidths() {
    QSettings().remove(kColumnWidths);
}
