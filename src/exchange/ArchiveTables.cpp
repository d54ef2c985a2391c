// The field tables of the project, object, range, point, sheet and row sections.
#include "exchange/ArchiveTables.h"

// Each table is a function-local static, built on the first call and returned by reference
// afterwards. The first number is the field's index in the archive record, and the indices follow
// the archive's order, not the struct's: AG3 and AN3 are at 12 and 13, well after AG1 and AN1.
const ArchiveFieldTable<CBaumassnahme>& ProjectFields() {
    using Rec = CBaumassnahme;
    static const ArchiveFieldTable<Rec> table = {
        ARCHIVE_FIELD(0, Text, Name), ARCHIVE_FIELD(1, Text, AG1),
        ARCHIVE_FIELD(2, Text, AG2),  ARCHIVE_FIELD(3, Text, AN1),
        ARCHIVE_FIELD(4, Text, AN2),  ARCHIVE_FIELD(5, Text, Kostenstelle),
        ARCHIVE_FIELD(6, Text, OZ1),  ARCHIVE_FIELD(7, Text, OZ2),
        ARCHIVE_FIELD(8, Text, OZ3),  ARCHIVE_FIELD(9, Text, Bemerkungen),
        ARCHIVE_FIELD(10, Text, OZ4), ARCHIVE_FIELD(11, Text, OZ5),
        ARCHIVE_FIELD(12, Text, AG3), ARCHIVE_FIELD(13, Text, AN3),
    };
    return table;
}

// LfdNr is read as Int here, while the point and range tables read their LfdNr as R1.
const ArchiveFieldTable<CBLObjekt>& ObjectFields() {
    using Rec = CBLObjekt;
    static const ArchiveFieldTable<Rec> table = {
        ARCHIVE_FIELD(0, Int, Bauleistung_ID),
        ARCHIVE_FIELD(1, Int, LfdNr),
        ARCHIVE_FIELD(2, Text, Name),
        ARCHIVE_FIELD(3, R3, Station_Anfang),
        ARCHIVE_FIELD(4, R3, Station_Ende),
        ARCHIVE_FIELD(5, Text, LZA),
        ARCHIVE_FIELD(6, Flag, Messwerte_erfassen),
    };
    return table;
}

// One range record fills three structs. The client and contractor address lines travel as texts
// beside the range's own values and are kept apart from CAbrBereich.
const ArchiveFieldTable<ArchiveRange>& RangeFields() {
    using Rec = ArchiveRange;
    static const ArchiveFieldTable<Rec> table = {
        ARCHIVE_FIELD(0, Int, range.Bauleistung_ID), ARCHIVE_FIELD(1, Text, client.AG1),
        ARCHIVE_FIELD(2, Text, client.AG2),          ARCHIVE_FIELD(3, Text, contractor.AN1),
        ARCHIVE_FIELD(4, Text, contractor.AN2),      ARCHIVE_FIELD(5, R1, range.LfdNr_von),
        ARCHIVE_FIELD(6, R1, range.LfdNr_bis),       ARCHIVE_FIELD(7, Text, range.Kostenstelle),
        ARCHIVE_FIELD(8, Text, range.OZ1),           ARCHIVE_FIELD(9, Text, range.OZ2),
        ARCHIVE_FIELD(10, Text, range.OZ3),          ARCHIVE_FIELD(11, R3, range.Station_Anfang),
        ARCHIVE_FIELD(12, R3, range.Station_Ende),   ARCHIVE_FIELD(13, Text, range.Bemerkungen),
        ARCHIVE_FIELD(14, Text, client.AG3),         ARCHIVE_FIELD(15, Text, contractor.AN3),
    };
    return table;
}

// Flaeche_TS2 is at index 10, after Bemerkungen, not beside the other area fields at 4 to 8.
const ArchiveFieldTable<CMesspunktRow>& PointFields() {
    using Rec = CMesspunktRow;
    static const ArchiveFieldTable<Rec> table = {
        ARCHIVE_FIELD(0, Int, Bauleistung_ID), ARCHIVE_FIELD(1, R1, LfdNr),
        ARCHIVE_FIELD(2, R3, Station),         ARCHIVE_FIELD(3, Text, LZA),
        ARCHIVE_FIELD(4, R3, Flaeche_TS),      ARCHIVE_FIELD(5, R3, Flaeche_BS),
        ARCHIVE_FIELD(6, R3, Flaeche_DS),      ARCHIVE_FIELD(7, R3, Flaeche_Decke),
        ARCHIVE_FIELD(8, R3, Flaeche_Gesamt),  ARCHIVE_FIELD(9, Text, Bemerkungen),
        ARCHIVE_FIELD(10, R3, Flaeche_TS2),
    };
    return table;
}

// A sheet record carries its measuring-type keys (13 to 17), the four device-type texts (18 to 21)
// and five counter-pole names (22 to 26) in counterPoles[0] to [4].
const ArchiveFieldTable<ArchiveSheet>& SheetFields() {
    using Rec = ArchiveSheet;
    static const ArchiveFieldTable<Rec> table = {
        ARCHIVE_FIELD(0, Int, sheet.Bauleistung_ID),
        ARCHIVE_FIELD(1, Int, sheet.Aufmassblatt_ID),
        ARCHIVE_FIELD(2, Int, sheet.LfdNr),
        ARCHIVE_FIELD(3, Text, sheet.Teilleistung1),
        ARCHIVE_FIELD(4, Text, sheet.Teilleistung2),
        ARCHIVE_FIELD(5, Text, sheet.Teilleistung3),
        ARCHIVE_FIELD(6, R3, sheet.Station_Anfang),
        ARCHIVE_FIELD(7, R3, sheet.Station_Ende),
        ARCHIVE_FIELD(8, Text, sheet.Ort),
        ARCHIVE_FIELD(9, Date, sheet.aufgestellt_am),
        ARCHIVE_FIELD(10, Text, sheet.Bemerkungen),
        ARCHIVE_FIELD(11, Date, sheet.LastKalDate),
        ARCHIVE_FIELD(12, Flag, sheet.PruefOK),
        ARCHIVE_FIELD(13, Int, sheet.MessType1, Kept::WhenNegative),
        ARCHIVE_FIELD(14, Int, sheet.MessType2, Kept::WhenNegative),
        ARCHIVE_FIELD(15, Int, sheet.MessType3, Kept::WhenNegative),
        ARCHIVE_FIELD(16, Int, sheet.MessType4, Kept::WhenNegative),
        ARCHIVE_FIELD(17, Int, sheet.MessType5, Kept::WhenNegative),
        ARCHIVE_FIELD(18, Text, device.Geraetetyp),
        ARCHIVE_FIELD(19, Text, device.Geraetename),
        ARCHIVE_FIELD(20, Text, device.Lastcalib),
        ARCHIVE_FIELD(21, Text, device.Info),
        ARCHIVE_FIELD(22, Text, counterPoles[0]),
        ARCHIVE_FIELD(23, Text, counterPoles[1]),
        ARCHIVE_FIELD(24, Text, counterPoles[2]),
        ARCHIVE_FIELD(25, Text, counterPoles[3]),
        ARCHIVE_FIELD(26, Text, counterPoles[4]),
    };
    return table;
}

// Schicht4 and Schicht5 are at 6 and 7, after Bemerkungen at 5. Heights and LageZurAchse have no
// index, which is why the reader fills them from a blank row.
const ArchiveFieldTable<CMessung>& RowFields() {
    using Rec = CMessung;
    static const ArchiveFieldTable<Rec> table = {
        ARCHIVE_FIELD(0, Int, Aufmassblatt_ID), ARCHIVE_FIELD(1, R1, LfdNr),
        ARCHIVE_FIELD(2, R3, Schicht1),         ARCHIVE_FIELD(3, R3, Schicht2),
        ARCHIVE_FIELD(4, R3, Schicht3),         ARCHIVE_FIELD(5, Text, Bemerkungen),
        ARCHIVE_FIELD(6, R3, Schicht4),         ARCHIVE_FIELD(7, R3, Schicht5),
    };
    return table;
}
