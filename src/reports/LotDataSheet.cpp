#include "reports/LotDataSheet.h"

#include "base/Printf.h"
#include "persistence/CDb.h"
#include "persistence/PointListLoading.h"
#include "persistence/ProjectLotAccess.h"
#include "persistence/ValueListAccess.h"
#include "records/PointLists.h"
#include "records/Stationing.h"
#include "reports/FormatText.h"
#include "reports/Localise.h"
#include "reports/TextWrap.h"

#include <array>

bool LoadLotDataSheet(CDb& db, int32_t lotId, LotDataSheetData& out) {
    out = LotDataSheetData{};
    if (!GetLot(db, lotId, out.lot))
        return false;
    GetProject(db, out.lot.Baumassnahme_ID, out.project);
    AuftraggeberList().Get(db, out.lot.Auftraggeber_ID, out.client);
    AuftragnehmerList().Get(db, out.lot.Auftragnehmer_ID, out.contractor);
    out.lateralScheme = LzaText(db, out.lot.LZA_ID);
    BLObjektList objects;
    LoadLotObjects(db, lotId, objects);
    out.objects = objects.Items();
    out.layerTypes = LayerTypeNamesOf(out.lot);
    return true;
}

namespace {

constexpr int kLabelX = 2000;
constexpr int kValueX = 8000;
constexpr std::array<int, 4> kTableX{8800, 11200, 14000, 17000};

// Writes line by line from the top; positions in 0.01 mm.
class LineWriter {
public:
    explicit LineWriter(Surface& surface) : text(surface) {}
    int Y() const { return 1000 + 600 * line; }
    void Next() { ++line; }
    void Skip() { line += 2; }
    void Style(int size, int weight) {
        text.SetFontSize(size);
        text.SetWeight(weight);
    }
    void Left(const std::string& value, int x) {
        text.SetAlignment(kAlignLeft);
        text.PutText(value, x, Y());
    }
    void Centred(const std::string& value, int x) {
        text.SetAlignment(kAlignCentre);
        text.PutText(value, x, Y());
    }

    CFormatText text;
    int line = 0;
};

void Parties(LineWriter& out, const LotDataSheetData& data) {
    const auto party = [&](const char* label, const std::string& first, const std::string& second,
                           const std::string& third) {
        out.Left(label, kLabelX);
        out.Left(first, kValueX);
        for (const std::string* extra : {&second, &third}) {
            if (extra->empty())
                continue;
            out.Next();
            out.Left(*extra, kValueX);
        }
    };
    party("Auftraggeber:", data.client.AG1, data.client.AG2, data.client.AG3);
    out.Next();
    party("Auftragnehmer:", data.contractor.AN1, data.contractor.AN2, data.contractor.AN3);
}

void LotBlock(LineWriter& out, const LotDataSheetData& data) {
    const StationFormat format = StationFormatOf(data.lot);
    out.Style(12, kWeightBold);
    out.Left("Bauleistung:", kLabelX);
    out.Left(data.lot.Name, kValueX);
    out.Skip();
    out.Style(10, kWeightNormal);
    out.Left("Kostenstelle:", kLabelX);
    out.Left(data.lot.Kostenstelle, kValueX);
    out.Next();
    out.Left("Schema \"Lage zur Achse\":", kLabelX);
    out.Left(data.lateralScheme, kValueX);
    out.Next();
    out.Left("Stationierung Anfang:", kLabelX);
    out.Left(FormatStation(data.lot.Station_Anfang, format) + " km", kValueX);
    out.Next();
    out.Left("Stationierung Ende:", kLabelX);
    out.Left(FormatStation(data.lot.Station_Ende, format) + " km", kValueX);
}

void Layers(LineWriter& out, const LotDataSheetData& data) {
    const CBauleistung& lot = data.lot;
    const LotLayerTypes& types = data.layerTypes;
    out.Style(10, kWeightBold);
    out.Left("Schichtenaufbau", kLabelX);
    out.Centred("Schicht", kTableX[0]);
    out.Centred("Solldicke", kTableX[1]);
    out.Centred("Ordnungszahl", kTableX[2]);
    out.Style(10, kWeightNormal);
    struct Layer {
        const char* label;
        const std::string& type;
        float target;
        const std::string& item;
    };
    const std::array<Layer, 5> layers{{
        {"Deckschicht:", types.DS, lot.Soll_Deckschicht, lot.OZ1},
        {"Binderschicht:", types.BS, lot.Soll_Abi1, lot.OZ2},
        {"Tragschicht 2:", types.TS2, lot.Soll_Tragschicht2, lot.OZ4},
        {"Tragschicht 1:", types.TS, lot.Soll_Tragschicht, lot.OZ3},
        {"Fundationsschicht:", types.FS, lot.Soll_Fundschicht, lot.OZ5},
    }};
    for (const Layer& layer : layers) {
        if (layer.type.empty())
            continue;
        out.Next();
        out.Left(layer.label, kLabelX);
        out.Centred(layer.type, kTableX[0]);
        out.Centred(LocaliseLeadingDecimals(Printf("%.1f cm", layer.target)), kTableX[1]);
        out.Centred(layer.item, kTableX[2]);
    }
    if (lot.RautiefeOK) {
        out.Next();
        out.Left("Rautiefe:", kLabelX);
        out.Centred(LocaliseLeadingDecimals(Printf("%.1f mm", lot.Rautiefe)), kTableX[1]);
    }
}

void Objects(LineWriter& out, const LotDataSheetData& data) {
    const StationFormat format = StationFormatOf(data.lot);
    out.Style(10, kWeightBold);
    out.Left("Objekte:", kLabelX);
    out.Centred("Anfang [km]", kTableX[0]);
    out.Centred("Ende [km]", kTableX[1]);
    out.Centred("Messwerte erf.", kTableX[2]);
    out.Centred("Lage z. Achse", kTableX[3]);
    out.Style(10, kWeightNormal);
    for (const CBLObjekt& object : data.objects) {
        out.Next();
        out.Left(object.Name, kLabelX);
        out.Centred(FormatStation(object.Station_Anfang, format), kTableX[0]);
        out.Centred(FormatStation(object.Station_Ende, format), kTableX[1]);
        out.Centred(object.Messwerte_erfassen ? "ja" : "nein", kTableX[2]);
        out.Centred(object.LZA, kTableX[3]);
    }
}

void Remarks(LineWriter& out, Surface& surface, const LotDataSheetData& data) {
    out.Style(10, kWeightBold);
    out.Left("Bemerkungen:", kLabelX);
    out.Style(10, kWeightNormal);
    const int width = surface.HundredthsToPixels(kRemarksWrapWidth);
    const auto measure = [&](const std::string& text) { return out.text.MeasureText(text).width; };
    for (const std::string& line : WrapText(data.lot.Bemerkungen, width, measure)) {
        out.Next();
        out.Left(line, kLabelX);
    }
}

} // namespace

void PrintLotDataSheet(Surface& surface, const LotDataSheetData& data) {
    surface.SetMapping(MappingMode::DevicePixels);
    LineWriter out(surface);
    out.Style(12, kWeightBold);
    out.Left("Baumaßnahme:", kLabelX);
    out.Left(data.project.Name, kValueX);
    out.Skip();
    out.Style(10, kWeightNormal);
    Parties(out, data);
    out.Skip();
    LotBlock(out, data);
    out.Skip();
    Layers(out, data);
    out.Skip();
    Objects(out, data);
    out.Skip();
    Remarks(out, surface, data);
}
