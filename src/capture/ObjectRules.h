#pragma once

#include "capture/Refusal.h"
#include "records/Stationing.h"

#include <optional>
#include <string>
#include <vector>

enum class ObjectField { Name, Scheme, Start, End, Measured };

// What the object dialog shows. `measured`: -1 neither "ja" nor "nein", 1 "ja", 0 "nein".
struct ObjectEntries {
    std::string name;
    std::string scheme;
    std::string start;
    std::string end;
    int measured = -1;
};

// A new object starts with the lot's scheme, no stations and no choice of "ja" / "nein".
ObjectEntries NewObjectEntries(const std::string& lotScheme);
ObjectEntries ObjectEntriesOf(const CBLObjekt& object, StationFormat format);

// Leaving a station field: a whole number in profile numbers (0 or less empties it), else
// three decimals in the lot's notation.
std::string ObjectStationLeaveText(const std::string& text, StationFormat format);

// Leaving the scheme field: with "ja" the subset check against the lot's scheme (a refusal
// restores `previous`), with "nein" a scheme text is refused and emptied.
struct SchemeLeave {
    std::string text;    // what the field shows afterwards
    std::string message; // the warning to show, empty for none
};
SchemeLeave ObjectSchemeLeave(const std::string& text, const std::string& previous, int measured,
                              const std::string& lotScheme);

// The OK checks in their order; "nein" empties the scheme, and with "ja" the scheme must be
// one the lot's scheme allows (a scheme typed before "ja" was chosen is checked here). When
// they pass, `object` has taken the entries over.
std::optional<Refusal<ObjectField>> CheckObject(ObjectEntries& entries,
                                                const std::string& lotScheme, CBLObjekt& object);

// Objects of a lot in the order of their start stations (equal starts keep their order),
// numbered 1 to n.
void SortObjects(std::vector<CBLObjekt>& objects);
