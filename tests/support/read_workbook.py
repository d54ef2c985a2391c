#!/usr/bin/env python3
"""Reads a workbook with openpyxl, a reader independent of the writer, and prints what the
tests compare as JSON: the document properties and, per sheet, the frozen cell, the column
widths and every cell with its value, number format and solid fill colour (RRGGBB)."""
import json
import sys

import openpyxl


def cell_json(cell):
    fill = ""
    if cell.fill is not None and cell.fill.fill_type == "solid":
        fill = str(cell.fill.fgColor.rgb)[-6:].upper()
    if cell.value is None and not fill:
        return None
    return {"value": cell.value, "format": cell.number_format, "fill": fill}


def main():
    book = openpyxl.load_workbook(sys.argv[1])
    result = {
        "title": book.properties.title or "",
        "subject": book.properties.subject or "",
        "description": book.properties.description or "",
        "sheets": {},
    }
    for sheet in book.worksheets:
        widths = {key: dim.width for key, dim in sheet.column_dimensions.items() if dim.width}
        rows = [[cell_json(cell) for cell in row] for row in sheet.iter_rows()]
        result["sheets"][sheet.title] = {
            "freeze": sheet.freeze_panes or "",
            "widths": widths,
            "rows": rows,
        }
    result["order"] = book.sheetnames
    json.dump(result, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
