/*
 * Translates a lot's size columns and option bits into the radio buttons, area text and tick boxes
 * of the settings dialogs, and back.
 */
#include "capture/LotSizeClass.h"

#include "base/Localise.h"
#include "base/Printf.h"
#include "capture/FieldNumbers.h"

LotSizeEntries LotSizeEntriesOf(const LotSizeColumns& columns) {
    LotSizeEntries entries;
    // Type 3 means "ca."; any other type shows radio 1 or 0 according to the large-lot flag.
    entries.radio = columns.type == 3 ? kLotSizeAbout : (columns.large ? 1 : 0);
    entries.area =
        columns.area > 0 ? LocaliseDecimals(Printf("%.1f", static_cast<double>(columns.area))) : "";
    return entries;
}

LotSizeColumns StoreLotSize(const LotSizeEntries& entries) {
    LotSizeColumns columns;
    // Radio 2 ("ca.") is stored as type 3, which LotSizeEntriesOf reads back as "ca.".
    columns.type = static_cast<int16_t>(entries.radio + 1);
    columns.area = ParseFloatField(entries.area);
    // The comparison is strict: "ca." with 6000 is not large, while 6000.5 is.
    columns.large = entries.radio == kLotSizeAbout ? (columns.area > kLargeLotArea ? 1 : 0)
                                                   : (entries.radio == 1 ? 1 : 0);
    return columns;
}

LotFlagBoxes LotFlagBoxesOf(int32_t flags) {
    LotFlagBoxes boxes{};
    for (size_t i = 0; i < kLotFlagBits.size(); ++i)
        boxes[i] = (flags & kLotFlagBits[i]) != 0;
    return boxes;
}

int32_t WithLotFlagBoxes(int32_t flags, const LotFlagBoxes& boxes) {
    for (size_t i = 0; i < kLotFlagBits.size(); ++i)
        flags = boxes[i] ? (flags | kLotFlagBits[i]) : (flags & ~kLotFlagBits[i]);
    return flags;
}
