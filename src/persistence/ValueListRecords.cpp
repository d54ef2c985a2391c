/*
 * Builds the drop-down texts of value-list records; counter-poles and device types show a stored
 * single blank as kLeer.
 */
#include "persistence/ValueListRecords.h"

std::string DisplayText(const CAuftraggeber& r) {
    return r.AG1;
}

std::string DisplayText(const CAuftragnehmer& r) {
    return r.AN1;
}

namespace {
std::string Shown(const std::string& stored) {
    return stored == " " ? std::string(kLeer) : stored;
}
} // namespace

std::string DisplayText(const CGegenpol& r) {
    return Shown(r.Gegenpol);
}

// E.g. a blank type, name "A" and no calibration yield "<leer>, A".
std::string DisplayText(const CGeraetetyp& r) {
    std::string text = Shown(r.Geraetetyp);
    if (!r.Geraetename.empty())
        text += ", " + r.Geraetename;
    if (!r.Lastcalib.empty())
        text += ", " + r.Lastcalib;
    return text;
}

std::string DisplayText(const CMessmethode& r) {
    return r.Messmethode;
}
