#pragma once

#include "records/LotRecords.h"

#include <string>

// How the compensation and deduction reports name the layers and packages of a lot.

// "Tragschicht", with " 1" when the lot also has a second base course; empty without a
// first base course.
std::string BaseCourseLabel(const CBauleistung& lot);
// "Tragschicht", with "2" when the lot also has a first base course.
std::string UpperBaseCourseLabel(const CBauleistung& lot);
// The row label of a deduction item on the first page of the deduction report; the Decke
// row has none under the 25 rules.
std::string DeductionRowLabel(const CBauleistung& lot, int item);
// The name of an item in the titles of the single-value sections.
std::string SingleValueSectionLabel(const CBauleistung& lot, int item);
// Whether the item is a base course of class Tragdeckschicht, which takes no footnote mark.
bool IsTragdeckschichtItem(const CBauleistung& lot, int item);
