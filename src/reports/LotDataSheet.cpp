/*
 * Loads a lot's master data and prints it as a data sheet in two stages. LayOutLotDataSheet walks
 * the sections from top to bottom with a LineWriter, recording each text with its line index,
 * offset, size, weight and alignment, as measured through a LotDataMeasure. PrintLotDataPage then
 * draws the texts whose lines fall on the requested page, 44 lines per page, spaced 600 hundredths
 * of a millimetre apart and starting 1000 from the top. Line breaks depend on measured widths, so
 * a layout made with EstimatedMeasure can end up with a different page count from one made on the
 * printing surface.
 */
#include "reports/LotDataSheet.h"

#include "base/Printf.h"
#include "persistence/CDb.h"
#include "persistence/PointListLoading.h"
#include "persistence/ProjectLotAccess.h"
#include "persistence/ValueListAccess.h"
#include "records/PointLists.h"
#include "records/Stationing.h"
#include "reports/FormatText.h"
#include "base/Localise.h"
#include "reports/TextWrap.h"

#include <algorithm>
#include <array>
#include <memory>

// Only a missing lot fails; the results of the project, client, contractor and object lookups are
// not checked, so those records may stay default.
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
constexpr int kLineStep = 600;
// The right edge of the texts: 1 cm inside the printable width of an A4 page.
constexpr int kRightEdge = 19000;

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), which gives the number of
// code points: "Maß" is four bytes but three code points.
int CodePointCount(const std::string& text) {
    return static_cast<int>(std::ranges::count_if(
        text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Collects the texts line by line from the top; positions in 0.01 mm.
class LineWriter {
public:
    explicit LineWriter(const LotDataMeasure& measure) : measure_(measure) {}
    void Next() { ++line; }
    // Moves two lines, which leaves one blank line between sections.
    void Skip() { line += 2; }
    void Style(int size, int weight) {
        size_ = size;
        weight_ = weight;
    }
    void Left(const std::string& value, int x) { Add(value, x, 0, size_, kAlignLeft); }
    void Centred(const std::string& value, int x) { Add(value, x, 0, size_, kAlignCentre); }
    // A value at x that ends before kRightEdge: smaller first (not below size 8), then
    // wrapped; the lines it takes beyond its first are skipped.
    void LeftFitted(const std::string& value, int x) {
        // The limit is converted to the measure's units: pixels on a surface, or hundredths of a
        // millimetre for the estimate.
        const int limit = measure_.toUnits(kRightEdge - x);
        int size = size_;
        while (size > 8 && Width(value, size) > limit)
            --size;
        std::vector<std::string> parts{value};
        if (Width(value, size) > limit)
            parts = WrapText(value, limit, [&](const std::string& t) { return Width(t, size); });
        // The step is 1.15 character heights, where a size-s character is s x 0.36 mm high; size
        // 10 gives 360 x 1.15 = 414 hundredths.
        const int step = size * 36 * 115 / 100;
        for (size_t i = 0; i < parts.size(); ++i)
            Add(parts[i], x, static_cast<int>(i) * step, size, kAlignLeft);
        const int below = (static_cast<int>(parts.size()) - 1) * step;
        // Rounds the extra height up to whole sheet lines: three parts at size 10 reach 828 below
        // the first line, so two lines are skipped.
        line += (below + kLineStep - 1) / kLineStep;
    }
    // Remarks: wrapped at kRemarksWrapWidth, one text line each.
    void Wrapped(const std::string& value, int x) {
        const auto width = [&](const std::string& t) { return Width(t, size_); };
        for (const std::string& part :
             WrapText(value, measure_.toUnits(kRemarksWrapWidth), width)) {
            // Next comes first, so the first part lands on the line below the caption.
            Next();
            Left(part, x);
        }
    }

    LotDataLayout layout;
    int line = 0;

private:
    int Width(const std::string& text, int size) const {
        return measure_.width(text, size, weight_);
    }
    void Add(const std::string& value, int x, int dy, int size, int alignment) {
        layout.texts.push_back({line, dy, x, value, size, weight_, alignment});
        // Only lines that carry a text count, so lines skipped after the last text do not add to
        // the page count.
        layout.lines = std::max(layout.lines, line + 1);
    }

    const LotDataMeasure& measure_;
    int size_ = 10;
    int weight_ = kWeightNormal;
};

// The first value line is written even when empty; the second and third appear only when
// non-empty, each on a line of its own.
void Parties(LineWriter& out, const LotDataSheetData& data) {
    const auto party = [&](const char* label, const std::string& first, const std::string& second,
                           const std::string& third) {
        out.Left(label, kLabelX);
        out.LeftFitted(first, kValueX);
        for (const std::string* extra : {&second, &third}) {
            if (extra->empty())
                continue;
            out.Next();
            out.LeftFitted(*extra, kValueX);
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
    out.LeftFitted(data.lot.Name, kValueX);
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
    // Holds references into data and lot; the array is used only inside this function.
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
        // An empty type name means the lot has no such layer, so its row is left out.
        if (layer.type.empty())
            continue;
        out.Next();
        out.Left(layer.label, kLabelX);
        out.Centred(layer.type, kTableX[0]);
        out.Centred(LocaliseLeadingDecimals(Printf("%.1f cm", layer.target)), kTableX[1]);
        out.Centred(layer.item, kTableX[2]);
    }
    // The Rautiefe row appears only when RautiefeOK is set, and it fills just the label and target
    // columns.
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

void Remarks(LineWriter& out, const LotDataSheetData& data) {
    out.Style(10, kWeightBold);
    out.Left("Bemerkungen:", kLabelX);
    out.Style(10, kWeightNormal);
    out.Wrapped(data.lot.Bemerkungen, kLabelX);
}

} // namespace

LotDataMeasure SurfaceMeasure(Surface& surface) {
    surface.SetMapping(MappingMode::DevicePixels);
    // Held in a shared_ptr so the width function can be copied, as std::function requires, while
    // all copies use one formatter. toUnits keeps a reference to the surface, so the measure must
    // not outlive it.
    auto text = std::make_shared<CFormatText>(surface);
    return {[text](const std::string& value, int size, int weight) {
                text->SetFontSize(size);
                text->SetWeight(weight);
                return text->MeasureText(value).width;
            },
            [&surface](int hundredths) { return surface.HundredthsToPixels(hundredths); }};
}

LotDataMeasure EstimatedMeasure() {
    // Half a character height per character, as wide as Arial's wider letters.
    return {[](const std::string& value, int size, int) {
                // Allows half of the s x 0.36 mm character height per code point: ten characters
                // at size 10 are 10 x 10 x 36 / 2 = 1800 hundredths wide. toUnits is the identity
                // because this estimate already works in hundredths.
                return CodePointCount(value) * size * 36 / 2;
            },
            [](int hundredths) { return hundredths; }};
}

LotDataLayout LayOutLotDataSheet(const LotDataSheetData& data, const LotDataMeasure& measure) {
    LineWriter out(measure);
    out.Style(12, kWeightBold);
    out.Left("Baumaßnahme:", kLabelX);
    out.LeftFitted(data.project.Name, kValueX);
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
    Remarks(out, data);
    return out.layout;
}

int LotDataPageCount(const LotDataLayout& layout) {
    // Rounds up and gives at least one page, even for an empty layout: 45 lines make 2 pages.
    return std::max(1, (layout.lines + kLotDataLinesPerPage - 1) / kLotDataLinesPerPage);
}

void PrintLotDataPage(Surface& surface, const LotDataLayout& layout, int page) {
    surface.SetMapping(MappingMode::DevicePixels);
    CFormatText text(surface);
    const int first = (page - 1) * kLotDataLinesPerPage;
    for (const LotDataText& item : layout.texts) {
        if (item.line < first || item.line >= first + kLotDataLinesPerPage)
            continue;
        text.SetFontSize(item.size);
        text.SetWeight(item.weight);
        text.SetAlignment(item.alignment);
        // Items keep their dy, so the further lines of a wrapped value are drawn below their
        // line's top, on the same page as their first line.
        text.PutText(item.text, item.x, 1000 + kLineStep * (item.line - first) + item.dy);
    }
    const int pages = LotDataPageCount(layout);
    if (pages > 1) {
        text.SetFontSize(10);
        text.SetWeight(kWeightNormal);
        text.SetAlignment(kAlignRight);
        // The page line sits right after the last text line, at 1000 + 600 x 44 = 27400
        // hundredths, right-aligned at kRightEdge.
        text.PutText(Printf("Seite %d von %d", page, pages), kRightEdge,
                     1000 + kLineStep * kLotDataLinesPerPage);
    }
}

void PrintLotDataSheet(Surface& surface, const LotDataSheetData& data) {
    // Only the first page is printed here; the later pages of a longer sheet go through
    // PrintLotDataPage.
    PrintLotDataPage(surface, LayOutLotDataSheet(data, SurfaceMeasure(surface)), 1);
}
