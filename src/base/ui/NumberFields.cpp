/*
 * Attaches regular-expression validators that let number and station fields accept only their
 * characters; the field owns each validator.
 */
#include "base/ui/NumberFields.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

void AcceptNumbersOnly(QLineEdit& field) {
    static const QRegularExpression number(QStringLiteral("[0-9.,]*"));
    field.setValidator(new QRegularExpressionValidator(number, &field));
}

void AcceptStationsOnly(QLineEdit& field) {
    static const QRegularExpression station(QStringLiteral("-?[0-9.,+ ]*"));
    field.setValidator(new QRegularExpressionValidator(station, &field));
}
