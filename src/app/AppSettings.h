#pragma once

#include "persistence/CDb.h"

#include <string>

// The per-user settings of the program (QSettings, organisation and application
// "Stratana"): the last selection and the column widths of the selection view's lists.

// "Last Selection": "BM_ID", "BL_ID", "AB_ID", -1 when missing.
void ReadLastSelection(CDb& db);
void WriteLastSelection(const CDb& db);

// "Spaltenbreiten": one entry per list ("Baumasnahme", "Aufmassblaetter").
std::string ReadColumnWidths(const char* entry);
void WriteColumnWidths(const char* entry, const std::string& widths);
void RemoveColumnWidths();
