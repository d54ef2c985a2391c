/*
 * Checks an object's lateral-position scheme against the lot's scheme. Both are split at
 * semicolons and trimmed, and each object entry must occur among the lot entries. On success the
 * entries are rejoined with " ; " as the normalized text; otherwise a message names the problem.
 */
#include "records/Stationing.h"

#include "base/Strings.h"

#include <algorithm>

const char* const kSchemeWithoutMeasurementsMessage =
    "Wenn keine Messwerte erfasst werden sollen,\n"
    "kann kein Schema \"Lage zur Achse\" eingegeben werden!\n";

namespace {

const char* const kSchemeMissingMessage = "Sie müssen ein Schema \"Lage zur Achse\" eingeben!\n";

std::string UnknownPositionMessage(const std::string& position) {
    return "Der Eintrag \"" + position + "\" in der Zeichenkette \"Schema: Lage zur Achse\"\n" +
           "existiert nicht in der Zeichenkette der Bauleistung.\n" + "\n" +
           "Die Einträge des Objekts müssen aber eine Teilmenge der Einträge\n" +
           "der Bauleistung sein, d.h. jeder Eintrag im Objekt muss auch\n" +
           "in der Zeichenkette der Bauleistung vorkommen.\n";
}

std::string JoinPositions(const std::vector<std::string>& positions) {
    std::string text;
    for (size_t i = 0; i < positions.size(); ++i)
        text += (i == 0 ? "" : " ; ") + positions[i];
    return text;
}

} // namespace

std::vector<std::string> SplitLza(const std::string& scheme) {
    std::vector<std::string> positions = SplitString(scheme, ';');
    for (auto& position : positions)
        position = Trim(position);
    return positions;
}

ObjectSchemeCheck CheckObjectScheme(const std::string& objectScheme, const std::string& lotScheme) {
    const std::vector<std::string> positions = SplitLza(objectScheme);
    // An entry that trims to empty is reported as a missing scheme rather than as an unknown
    // position.
    if (std::ranges::any_of(positions, [](const std::string& p) { return p.empty(); }))
        return {false, {}, kSchemeMissingMessage};
    const std::vector<std::string> lotPositions = SplitLza(lotScheme);
    for (const auto& position : positions) {
        // Matching is exact after trimming, so a difference in case counts as unknown; the first
        // unknown entry ends the check.
        if (std::ranges::find(lotPositions, position) == lotPositions.end())
            return {false, {}, UnknownPositionMessage(position)};
    }
    // E.g. " A;B " becomes "A ; B".
    return {true, JoinPositions(positions), {}};
}
