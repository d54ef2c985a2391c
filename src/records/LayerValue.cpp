#include "records/LayerValue.h"

namespace {

bool Valid(float value) {
    return value > 0;
}

// Takes column j in the second and third pass: when its mask equals the remainder, or when
// its bits outside the remainder form a smaller number than those of the last taken column.
struct PassState {
    bool taken = false;
    unsigned lastOutside = 0;
    bool Take(unsigned mask, unsigned remainder) {
        const unsigned outside = mask & ~remainder;
        if (mask == remainder || !taken || outside < lastOutside) {
            taken = true;
            lastOutside = outside;
            return true;
        }
        return false;
    }
};

} // namespace

float LayerValue(const CMessung& row, const CAufmassblatt& sheet, unsigned layer) {
    unsigned masks[6] = {};
    float values[6] = {};
    for (int i = 1; i <= 5; ++i) {
        masks[i] = sheet.MessType(i);
        values[i] = row.Value(i);
    }

    // Step 1: the column whose mask holds the layer with the smallest remainder.
    int chosen = 0;
    unsigned remainder = 0;
    for (int i = 1; i <= 5; ++i) {
        if (!(masks[i] & layer))
            continue;
        const unsigned rest = masks[i] & ~layer;
        if (rest == 0)
            return values[i];
        if (chosen == 0 || rest < remainder) {
            chosen = i;
            remainder = rest;
        }
    }
    if (chosen == 0)
        return 0;
    const float v = values[chosen];

    // Step 3: a column that measures exactly the remainder.
    if (Valid(v)) {
        for (int j = 1; j <= 5; ++j) {
            if (masks[j] == remainder && Valid(values[j])) {
                const float difference = v - values[j];
                return difference < 0 ? 0 : difference;
            }
        }
    }

    // Step 4: second pass over the columns that share a bit with the remainder.
    PassState second;
    float w = 0;
    unsigned d = 0;
    for (int j = 1; j <= 5; ++j) {
        if (!(masks[j] & remainder) || !second.Take(masks[j], remainder))
            continue;
        d = masks[j] ^ remainder;
        if (!Valid(values[j]))
            return values[j];
        if (!Valid(v))
            return v;
        w = v - values[j];
        if (d == 0)
            return w < 0 ? 0 : w;
    }
    if (!second.taken)
        return 0;

    // Step 5: third pass with the last difference and its remainder.
    PassState third;
    for (int j = 1; j <= 5; ++j) {
        if (!(masks[j] & d) || !third.Take(masks[j], d))
            continue;
        const unsigned d2 = masks[j] ^ d;
        if (!Valid(values[j]))
            return values[j];
        if (!Valid(w))
            return w;
        // The layer is what remains of the difference after taking away the column that
        // measures exactly the rest.
        if (d2 == 0) {
            const float rest = w - values[j];
            return rest < 0 ? 0 : rest;
        }
    }
    return 0;
}

float SurfaceCourseValue(const CMessung& row, const CAufmassblatt& sheet, const CBauleistung& lot,
                         bool& capped) {
    float value = LayerValue(row, sheet, DS);
    capped = false;
    if (lot.SpAuswertung == 1 && value > 4.80001f) {
        value = 4.8f;
        capped = true;
    } else if (lot.SpAuswertung == 2 && lot.Deckschicht_ID == 10 && value > 5.50001f) {
        value = 5.5f;
        capped = true;
    } else if (lot.SpAuswertung == 2 && lot.Deckschicht_ID == 11 && value > 4.50001f) {
        value = 4.5f;
        capped = true;
    }
    return value;
}
