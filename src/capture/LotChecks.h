#pragma once

#include "capture/LotEditRules.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

// What the OK checks of the lot dialog compare the entries with.
struct LotCheckContext {
    bool isNew = true;
    std::string originalName;
    // The names of the other lots of the project.
    std::vector<std::string> otherLotNames;
    // The smallest and the largest station of the lot's measuring points, when it has any.
    std::optional<std::pair<float, float>> pointStations;
    // The lot's objects as the dialog holds them, sorted by start station.
    std::vector<CBLObjekt> objects;
};

// The objects must cover start to end without gap or overlap; in profile numbers an object
// starts one after its predecessor's end. Nothing when they do (or there are none).
std::optional<std::string> CheckObjectCoverage(const std::vector<CBLObjekt>& objects, float start,
                                               float end, bool profileNumbers);

// The OK checks of the lot dialog in their order. A start text above the end text is swapped
// with it in `entries`. When every check passes, `lot` has taken the entries over (a binder
// course on a Tragdeckschicht is dropped, absent layers have thickness 0) and nothing is
// returned; otherwise `lot` is unchanged.
std::optional<Refusal<LotField>> CheckLot(LotEntries& entries, const LotCheckContext& context,
                                          CBauleistung& lot);
