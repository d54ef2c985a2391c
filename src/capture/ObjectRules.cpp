#include "capture/ObjectRules.h"

#include <algorithm>
#include <cmath>

// Name and stations start empty, and measured stays -1.
ObjectEntries NewObjectEntries(const std::string& lotScheme) {
    ObjectEntries entries;
    entries.scheme = lotScheme;
    return entries;
}

ObjectEntries ObjectEntriesOf(const CBLObjekt& object, StationFormat format) {
    // Any nonzero Messwerte_erfassen shows as "ja" (1).
    return {object.Name, object.LZA, FormatStation(object.Station_Anfang, format),
            FormatStation(object.Station_Ende, format), object.Messwerte_erfassen ? 1 : 0};
}

std::string ObjectStationLeaveText(const std::string& text, StationFormat format) {
    if (text.empty())
        return text;
    const float station = ParseStation(text);
    // In profile numbers, the truncated value must be above 0: "0.4" empties the field, while
    // "3.7" is passed to FormatStation.
    if (format.profileNumbers && !(std::trunc(station) > 0))
        return {};
    return FormatStation(station, format);
}

SchemeLeave ObjectSchemeLeave(const std::string& text, const std::string& previous, int measured,
                              const std::string& lotScheme) {
    if (measured == 1) {
        const ObjectSchemeCheck check = CheckObjectScheme(text, lotScheme);
        if (check.accepted)
            return {check.text, {}};
        return {previous, check.message};
    }
    // With "nein", any typed scheme is emptied with a warning. With no choice yet (-1), the text
    // stays as typed and is checked at OK.
    if (measured == 0 && !text.empty())
        return {{}, kSchemeWithoutMeasurementsMessage};
    return {text, {}};
}

std::optional<Refusal<ObjectField>> CheckObject(ObjectEntries& entries,
                                                const std::string& lotScheme, CBLObjekt& object) {
    using R = Refusal<ObjectField>;
    if (entries.name.empty())
        return R{"Sie müssen dem Objekt einen Namen geben!", ObjectField::Name};
    if (entries.start.empty())
        return R{"Sie müssen den Anfang der Station eintragen!", ObjectField::Start};
    if (entries.end.empty())
        return R{"Sie müssen das Ende der Station eintragen!", ObjectField::End};
    const float start = ParseStation(entries.start);
    const float end = ParseStation(entries.end);
    // Equal start and end are accepted; the refusal focuses the start field.
    if (end < start)
        return R{"Station-Anfang darf nicht größer als Station-Ende sein!\n", ObjectField::Start};
    if (entries.measured < 0)
        return R{"Sie müssen wählen, ob Messwerte erfasst werden sollen\noder nicht!\n",
                 ObjectField::Measured};
    if (entries.measured == 1 && entries.scheme.empty())
        return R{"Wenn Messwerte erfaßt werden sollen, muss auch\n"
                 "mindestens ein Eintrag in \"Schema: Lage zur Achse\"\n"
                 "vorhanden sein!\n",
                 ObjectField::Scheme};
    if (entries.measured == 1) {
        const ObjectSchemeCheck check = CheckObjectScheme(entries.scheme, lotScheme);
        if (!check.accepted)
            return R{check.message, ObjectField::Scheme};
        // The scheme is replaced by the text returned from the check.
        entries.scheme = check.text;
    }
    // Unlike leaving the field, OK empties a scheme under "nein" without refusing.
    if (entries.measured == 0)
        entries.scheme.clear();
    // `object` is changed only here, after every check has passed.
    object.Name = entries.name;
    object.LZA = entries.scheme;
    object.Station_Anfang = start;
    object.Station_Ende = end;
    object.Messwerte_erfassen = entries.measured;
    return std::nullopt;
}

void SortObjects(std::vector<CBLObjekt>& objects) {
    // A stable sort keeps equal start stations in their given order. Numbers run from 1 to n, cast
    // to int16_t.
    std::ranges::stable_sort(objects, {}, &CBLObjekt::Station_Anfang);
    for (size_t i = 0; i < objects.size(); ++i)
        objects[i].LfdNr = static_cast<int16_t>(i + 1);
}
