#pragma once

#include "exchange/EvaluationWorkbook.h"
#include "exchange/WorkbookCells.h"

// "Auswertung": the captions of the CSV table (frozen), one row per line of the range with
// numbers as numbers and problem values filled, then the limit block, sums and means.
void WriteEvaluationSheet(lxw_worksheet* sheet, WorkbookFormats& formats,
                          const EvaluationWorkbook& workbook);
// "Abrechnung": the billing thicknesses of the compensation with its remarks, then the
// deduction result as its result page shows it.
void WriteBillingSheet(lxw_worksheet* sheet, WorkbookFormats& formats,
                       const EvaluationWorkbook& workbook);
