/*
 * Builds what the drop-downs of the lot dialog offer and maps each layer slot to the lot's
 * type-key and thickness columns. A layer offer filters the slot's catalogue through the old-lot
 * rule and an admission bit chosen by the edition, while the foundation slot has a fixed list
 * instead. Name lookups fall back to the key's number when nothing matches. Scheme offers compare
 * the split position terms of each scheme with the terms that the lot's sheets and objects already
 * use.
 */
#include "capture/LotChoices.h"

#include "evaluation/LayerCatalogues.h"
#include "records/Stationing.h"

#include <algorithm>
#include <span>
#include <string>

namespace {

// Bit values tested against a catalogue row's group: 1 admits a type under the earlier rules, 2
// under the 25 rules.
constexpr int kAdmittedEarlier = 1;
constexpr int kAdmitted25 = 2;

bool InRange(int key, int low, int high) {
    return key >= low && key <= high;
}

// The old-lot rule of a drop-down: old lots keep the types they were made with, new lots do
// not get them.
bool PassesOldLotRule(LayerSlot slot, bool oldLot, int key) {
    // Example for DS: key 3 passes for an old lot (0 to 4) and fails for a new one; key 5 fails
    // for an old lot and passes for a new one. Key 0 passes either way.
    switch (slot) {
    case LayerSlot::DS:
        return oldLot ? InRange(key, 0, 4) : !InRange(key, 1, 4);
    case LayerSlot::BS:
        return oldLot ? InRange(key, 0, 2) : !InRange(key, 1, 2);
    // An old lot's TS1 accepts only keys 0 to 2; a new lot's TS1 falls through to the TS2 rule.
    // TS2 ignores the old-lot flag and rejects 1, 2 and 8.
    case LayerSlot::TS1:
        if (oldLot)
            return InRange(key, 0, 2);
        [[fallthrough]];
    case LayerSlot::TS2:
        return !InRange(key, 1, 2) && key != 8;
    // Reached only through direct calls, because OfferedLayerTypes answers the foundation slot
    // before this rule is used.
    case LayerSlot::FS:
        return true;
    }
    // Only a value outside the enum gets here.
    return false;
}

// TS1, TS2 and FS all take the default branch, so both base courses share one catalogue.
std::span<const LayerType> CatalogueOf(LayerSlot slot) {
    switch (slot) {
    case LayerSlot::DS:
        return SurfaceCourseTypes();
    case LayerSlot::BS:
        return BinderCourseTypes();
    default:
        return BaseCourseTypes();
    }
}

// Drops the empty terms SplitLza yields, so an empty term is never required and never counts as
// held.
std::vector<std::string> NonEmptyTerms(const std::string& scheme) {
    std::vector<std::string> terms = SplitLza(scheme);
    std::erase(terms, std::string());
    return terms;
}

// Membership only: duplicates in `wanted` need one match each, and an empty `wanted` is always
// held.
bool HoldsAll(const std::vector<std::string>& terms, const std::vector<std::string>& wanted) {
    return std::ranges::all_of(wanted, [&](const std::string& term) {
        return std::ranges::find(terms, term) != terms.end();
    });
}

} // namespace

// Returns a reference so callers can read or write through it. FS, and any value outside the enum,
// lands on Fundschicht_ID.
int16_t& LayerKey(CBauleistung& lot, LayerSlot slot) {
    switch (slot) {
    case LayerSlot::DS:
        return lot.Deckschicht_ID;
    case LayerSlot::BS:
        return lot.Binderschicht_ID;
    case LayerSlot::TS2:
        return lot.Tragschicht2_ID;
    case LayerSlot::TS1:
        return lot.Tragschicht_ID;
    case LayerSlot::FS:
        break;
    }
    return lot.Fundschicht_ID;
}

// The binder course's target is stored in Soll_Abi1.
float& TargetThickness(CBauleistung& lot, LayerSlot slot) {
    switch (slot) {
    case LayerSlot::DS:
        return lot.Soll_Deckschicht;
    case LayerSlot::BS:
        return lot.Soll_Abi1;
    case LayerSlot::TS2:
        return lot.Soll_Tragschicht2;
    case LayerSlot::TS1:
        return lot.Soll_Tragschicht;
    case LayerSlot::FS:
        break;
    }
    return lot.Soll_Fundschicht;
}

std::vector<LayerChoice> OfferedLayerTypes(LayerSlot slot, const LayerOfferRules& rules) {
    if (slot == LayerSlot::FS)
        return {{0, ""}, {1, "Ja"}, {2, "HGT"}, {3, "HGF"}};
    // With a lot binder key of 0, every binder row is offered, skipping both the old-lot rule and
    // the admission bit.
    const bool everyBinder = slot == LayerSlot::BS && rules.lotBinderKey == 0;
    // Example: with rules25 set, a row with group 1 is left out, while rows with group 2 or 3 stay
    // if they pass the old-lot rule.
    const int admission = rules.rules25 ? kAdmitted25 : kAdmittedEarlier;
    std::vector<LayerChoice> offered;
    for (const auto& type : CatalogueOf(slot)) {
        if (everyBinder ||
            (PassesOldLotRule(slot, rules.oldLot, type.key) && (type.group & admission) != 0))
            offered.push_back({type.key, type.name});
    }
    return offered;
}

std::string LayerTypeName(LayerSlot slot, int key) {
    // Only the foundation slot uses the fixed list; the default rules do not affect it.
    const std::vector<LayerChoice> fixed =
        slot == LayerSlot::FS ? OfferedLayerTypes(slot, {}) : std::vector<LayerChoice>{};
    for (const auto& choice : fixed)
        if (choice.key == key)
            return choice.name;
    // Other slots search the whole catalogue, not the filtered offer, so a type the lot may no
    // longer choose still shows its name.
    const LayerType* type = slot == LayerSlot::FS ? nullptr : FindLayerType(CatalogueOf(slot), key);
    return type ? type->name : std::to_string(key);
}

std::string RegionalRuleText(int value) {
    // Uses the earlier-rules list, the fuller one, so values 1 and 2 still get their texts under
    // the 25 rules.
    for (const auto& rule : OfferedRegionalRules(false))
        if (rule.value == value)
            return rule.text;
    return std::to_string(value);
}

std::vector<RegionalChoice> OfferedRegionalRules(bool rules25) {
    std::vector<RegionalChoice> offered{{0, "keine"}};
    if (!rules25) {
        offered.push_back({1, "Schleswig-Holstein: Deckschicht maximal 4,8 cm"});
        offered.push_back({2, "Sachsen-Anhalt: Spezielle Behandlung der Einbau und Schichtdicke"});
    }
    offered.push_back({3, "Autobahn GmbH: Spezielle Behandlung der Einbau und Schichtdicke;"});
    return offered;
}

bool UsesRules25(const ZTVA_Data& edition) {
    return (edition.OptZTVA_2026 & 1) != 0;
}

const ZTVA_Data* FindAsphaltEdition(const std::vector<ZTVA_Data>& editions, int key) {
    const auto found = std::ranges::find_if(
        editions, [key](const ZTVA_Data& edition) { return edition.ZTV_Asphalt_ID == key; });
    // The pointer points into `editions` and is only usable while that vector is left unchanged.
    return found == editions.end() ? nullptr : &*found;
}

int BaseEditionFor(const std::vector<ZTVA_Data>& editions, int asphaltKey) {
    const ZTVA_Data* edition = FindAsphaltEdition(editions, asphaltKey);
    // -1 also when no edition has the key.
    return edition ? edition->def_ZTVT_ID : -1;
}

std::string EditionText(const std::string& vorschrift, const std::string& fassung) {
    // Example: "A" with "B" gives "A (B)"; with an empty Fassung it gives just "A".
    return fassung.empty() ? vorschrift : vorschrift + " (" + fassung + ")";
}

std::vector<CLageZurAchse> OfferedSchemes(const std::vector<CLageZurAchse>& schemes,
                                          int currentSchemeId, bool hasSheets,
                                          const std::vector<CBLObjekt>& objects) {
    std::vector<std::vector<std::string>> required;
    // The current scheme's terms are required only when sheets exist; each object adds its own
    // term list.
    if (hasSheets) {
        for (const auto& scheme : schemes)
            if (scheme.LZA_ID == currentSchemeId)
                required.push_back(NonEmptyTerms(scheme.LZA));
    }
    for (const auto& object : objects)
        required.push_back(NonEmptyTerms(object.LZA));
    std::vector<CLageZurAchse> offered;
    for (const auto& scheme : schemes) {
        const auto terms = NonEmptyTerms(scheme.LZA);
        // With no sheets and no objects, `required` is empty and every scheme passes. The current
        // id is kept even if that scheme lacks a required term.
        if (scheme.LZA_ID == currentSchemeId ||
            std::ranges::all_of(required,
                                [&](const auto& wanted) { return HoldsAll(terms, wanted); }))
            offered.push_back(scheme);
    }
    return offered;
}
