#pragma once

#include "persistence/ValueListRecords.h"
#include "records/LotRecords.h"
#include "records/RegulationRecords.h"

#include <cstdint>
#include <string>
#include <vector>

// What the drop-downs of the lot dialog offer.

// The layers in the order the lot dialog lists them.
enum class LayerSlot { DS, BS, TS2, TS1, FS };
inline constexpr int kLayerSlotCount = 5;
inline constexpr LayerSlot kLayerSlots[kLayerSlotCount] = {
    LayerSlot::DS, LayerSlot::BS, LayerSlot::TS2, LayerSlot::TS1, LayerSlot::FS};
inline int SlotIndex(LayerSlot slot) {
    return static_cast<int>(slot);
}

// The lot's type key and target thickness of a layer.
int16_t& LayerKey(CBauleistung& lot, LayerSlot slot);
float& TargetThickness(CBauleistung& lot, LayerSlot slot);

struct LayerChoice {
    int16_t key = 0;
    std::string name;
};

// What decides the offer: whether the asphalt edition chosen in the dialog uses the 25 rules,
// the lot's old-lot flag and the binder key the lot was opened with.
struct LayerOfferRules {
    bool rules25 = false;
    bool oldLot = false;
    int16_t lotBinderKey = 0;
};

// The rows of the layer's catalogue in catalogue order that pass its old-lot rule and whose
// admission bit for the edition is set (bit 1 earlier rules, bit 2 the 25 rules). A lot
// whose binder key is 0 is offered every binder type. The foundation layer has the fixed
// entries "", "Ja", "HGT", "HGF" (keys 0 to 3).
std::vector<LayerChoice> OfferedLayerTypes(LayerSlot slot, const LayerOfferRules& rules);

// The name a drop-down shows for a layer type; an unknown key is shown as its number.
std::string LayerTypeName(LayerSlot slot, int key);

// The regional rules offered with an edition: Schleswig-Holstein and Sachsen-Anhalt belong to
// the earlier rules and are left out for an edition that uses the 25 rules.
struct RegionalChoice {
    int value = 0;
    std::string text;
};
std::vector<RegionalChoice> OfferedRegionalRules(bool rules25);
// The entry text of a regional rule; an unknown value is shown as its number.
std::string RegionalRuleText(int value);

bool UsesRules25(const ZTVA_Data& edition);
// The edition with the key, or null.
const ZTVA_Data* FindAsphaltEdition(const std::vector<ZTVA_Data>& editions, int key);
// The base-course edition that follows the asphalt edition (def_ZTVT_ID); -1 for none.
int BaseEditionFor(const std::vector<ZTVA_Data>& editions, int asphaltKey);

// Drop-down texts of the regulation editions: Vorschrift, then the Fassung in brackets.
std::string EditionText(const std::string& vorschrift, const std::string& fassung);

// The lateral-position schemes a lot may change to: all of them for a lot without data;
// otherwise those that hold every position of the current scheme (when the lot has sheets)
// and of every object. The current scheme itself always stays.
std::vector<CLageZurAchse> OfferedSchemes(const std::vector<CLageZurAchse>& schemes,
                                          int currentSchemeId, bool hasSheets,
                                          const std::vector<CBLObjekt>& objects);
