#pragma once

class QLineEdit;

// Number fields take only what a number of theirs can hold, as it is typed: digits and either
// decimal separator (stations also "+", blanks and a leading "-"). What a field stores stays
// as the field's own rules say; letters simply do not appear.
void AcceptNumbersOnly(QLineEdit& field);
void AcceptStationsOnly(QLineEdit& field);
