/*
 * Maps a value-column number from 1 to 5 onto the sheet's five numbered mask and counter-pole
 * fields and onto a row's five layer values, so that callers can loop over columns instead of
 * naming each field. Reads of any other column give 0 (Gegenpol gives -1), and writes to any other
 * column change nothing. ClearMasksOfAbsentLayers builds on SetMessType to blank the masks of
 * columns whose layer the lot lacks.
 */
#include "records/SheetRecords.h"

#include "records/LotRecords.h"

uint8_t CAufmassblatt::MessType(int column) const {
    switch (column) {
    case 1:
        return MessType1;
    case 2:
        return MessType2;
    case 3:
        return MessType3;
    case 4:
        return MessType4;
    case 5:
        return MessType5;
    default:
        return 0;
    }
}

void CAufmassblatt::SetMessType(int column, uint8_t mask) {
    switch (column) {
    case 1:
        MessType1 = mask;
        break;
    case 2:
        MessType2 = mask;
        break;
    case 3:
        MessType3 = mask;
        break;
    case 4:
        MessType4 = mask;
        break;
    case 5:
        MessType5 = mask;
        break;
    default:
        break;
    }
}

// Any other column gives -1, which differs from the fields' default of 0.
int16_t CAufmassblatt::Gegenpol(int column) const {
    switch (column) {
    case 1:
        return Gegenpol1;
    case 2:
        return Gegenpol2;
    case 3:
        return Gegenpol3;
    case 4:
        return Gegenpol4;
    case 5:
        return Gegenpol5;
    default:
        return -1;
    }
}

// An invalid column reads as 0, not as kMissingValue (-1), so it counts as no thickness rather
// than as a missing measurement.
float CMessung::Value(int column) const {
    switch (column) {
    case 1:
        return Schicht1;
    case 2:
        return Schicht2;
    case 3:
        return Schicht3;
    case 4:
        return Schicht4;
    case 5:
        return Schicht5;
    default:
        return 0;
    }
}

void CMessung::SetValue(int column, float value) {
    switch (column) {
    case 1:
        Schicht1 = value;
        break;
    case 2:
        Schicht2 = value;
        break;
    case 3:
        Schicht3 = value;
        break;
    case 4:
        Schicht4 = value;
        break;
    case 5:
        Schicht5 = value;
        break;
    default:
        break;
    }
}

// Column order DS, BS, TS2, TS, FS matches the default masks: 1 is DS, 3 adds BS (2), 11 adds TS2
// (8), 15 adds TS (4), 31 adds FS (16).
void CAufmassblatt::ClearMasksOfAbsentLayers(const CBauleistung& lot) {
    const int16_t layerOfColumn[5] = {lot.Deckschicht_ID, lot.Binderschicht_ID, lot.Tragschicht2_ID,
                                      lot.Tragschicht_ID, lot.Fundschicht_ID};
    // A layer ID of 0 means the lot lacks that layer; e.g. Binderschicht_ID 0 sets MessType2 to 0
    // and leaves the others unchanged.
    for (int column = 1; column <= 5; ++column)
        if (layerOfColumn[column - 1] == 0)
            SetMessType(column, 0);
}
