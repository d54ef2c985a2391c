/*
 * Draws the fixed upper part of a measurement sheet page and then the rules that box it. The parts
 * are the title, the parties and sheet number, the layer types and item numbers, the designation,
 * the column numbers with target thicknesses, and the column captions. Every position comes from
 * the SheetPage grid (Y rows, X rules, ColumnCentre) in 0.01 mm, so 100 is 1 mm.
 * PrintSheetHeaderBlocks runs the blocks over one shared CFormatText. Each block sets size, weight
 * and alignment itself, so no text state passes from one block to the next.
 */
#include "base/Printf.h"
#include "base/Strings.h"
#include "base/Localise.h"
#include "reports/SheetReportParts.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace {

// The address lines and the project name sit in boxes of one line at size 8: smaller sizes
// are what keeps a long one inside.
constexpr int kSmallestAddressSize = 6;
constexpr int kSmallestNameSize = 6;

// The wording depends on whether the measuring method's name contains "Nivellement". A bold
// size-14 title and a size-10 regulation line below it are both centred on the page's middle.
void TitleBlock(const SheetPage& p, CFormatText& text) {
    const CDruck& d = p.druck;
    const bool levelling = p.data.measuringMethod.find("Nivellement") != std::string::npos;
    text.SetAlignment(kAlignCentre);
    text.SetFontSize(14);
    text.SetWeight(kWeightBold);
    text.PutText(levelling ? "Dickenmessung mit Nivellement"
                           : "Dickenmessung mit elektromagnetischen Messverfahren",
                 d.middle, p.Y(4) - d.lineHeight / 3);
    text.SetFontSize(10);
    text.SetWeight(kWeightNormal);
    text.PutText(std::string(levelling ? "Nivellement nach : "
                                       : "Wirbelstrom- und Puls-Induktionsverfahren nach: ") +
                     p.data.testRegulation,
                 d.middle, p.Y(5) - d.lineHeight / 2);
}

// Lays out three boxes between the rules: the contractor from the left edge to X(4), the client
// from X(4) to X(8), and the numbers beyond X(8). Each has its bold caption a quarter line above
// row 7.
void PartyBlock(const SheetPage& p, CFormatText& text) {
    const CDruck& d = p.druck;
    const int lh = d.lineHeight;
    const int captionY = p.Y(7) + lh / 4;
    const int contractorX = d.left + lh / 3;
    const int clientX = p.X(4) + lh / 3;
    const int numberX = p.X(8) + lh / 3;
    text.SetFontSize(8);
    text.SetAlignment(kAlignLeft);
    text.SetWeight(kWeightBold);
    text.PutText("Auftragnehmer:", contractorX, captionY);
    text.PutText("Auftraggeber:", clientX, captionY);
    text.PutText("Nr.:", numberX, captionY);
    text.PutText("OZ.:", numberX, p.Y(8) + lh / 4);

    text.SetWeight(kWeightNormal);
    const auto& an = p.data.contractor;
    const auto& ag = p.data.client;
    const std::array<const std::string*, 3> contractorLines{&an.AN1, &an.AN2, &an.AN3};
    const std::array<const std::string*, 3> clientLines{&ag.AG1, &ag.AG2, &ag.AG3};
    // Address lines can be wider than their box (35 characters typed, longer ones from an
    // archive): they are printed smaller until they fit; the third, with the box's space
    // below it, goes on on a second line of size 6, and only what even that cannot hold is
    // clipped at the box's rule.
    for (int i = 0; i < 3; ++i) {
        // Each address line sits two thirds of a line below the previous one. With lh 423 the
        // steps are 282, starting at Y(8) + 105. Each box ends 1 mm before its column rule.
        const int y = p.Y(8) + lh / 4 - i * (2 * lh / 3);
        const std::pair<const std::string*, Rect> boxes[] = {
            {contractorLines[static_cast<size_t>(i)], {contractorX, y, p.X(4) - 100, y - lh}},
            {clientLines[static_cast<size_t>(i)], {clientX, y, p.X(8) - 100, y - lh}}};
        for (const auto& [line, box] : boxes) {
            // The first two lines are fitted and clipped to one line. The third may use a second
            // line through the wrap count of 2.
            if (i < 2)
                text.PutTextClippedFitted(*line, box, kSmallestAddressSize);
            else
                text.PutTextFitted(*line, box.left, y, box.right - box.left, kSmallestAddressSize,
                                   2);
        }
    }
    // The sheet number is LfdNr and page joined by a dot. Sheet 12, page 3 prints "12.3".
    text.PutText(Printf("%d.%d", p.data.sheet.LfdNr, p.page), p.X(9) + d.unit / 2, captionY);
}

// Prints three rows of layer-type names, each followed by its item number (OZ). Names start at
// X(9), and the second group starts at X(13) + 700. TS2/FS and OZ4/OZ5 use only the first two
// rows.
void LayerTypesAndItems(const SheetPage& p, CFormatText& text) {
    const CDruck& d = p.druck;
    const int lh = d.lineHeight;
    const int r1 = p.Y(8) + lh / 4;
    const int r2 = p.Y(9) + lh / 2;
    const int r3 = p.Y(9) - lh / 4;
    const LotLayerTypes& types = p.data.layerTypes;
    const CBauleistung& lot = d.lot;
    text.SetFontSize(8);
    text.SetWeight(kWeightNormal);
    text.SetAlignment(kAlignLeft);
    // The boxes are 20 mm tall, so in practice only their right edges clip.
    const auto itemBox = [](int x1, int x2, int y) { return Rect{x1, y, x2, y - 2000}; };
    const int itemLeft = p.X(10) + 500;
    const int itemRight = p.X(13) + 500;
    const int secondItemLeft = p.X(14) - 500;
    // A long layer-type name ("SMA 22 B S") stops 1 mm before the item numbers beside it.
    text.PutTextClipped(types.DS, itemBox(p.X(9), itemLeft - 100, r1));
    text.PutTextClipped(types.BS, itemBox(p.X(9), itemLeft - 100, r2));
    text.PutTextClipped(types.TS, itemBox(p.X(9), itemLeft - 100, r3));
    text.PutTextClipped(types.TS2, itemBox(p.X(13) + 700, secondItemLeft - 100, r1));
    text.PutTextClipped(types.FS, itemBox(p.X(13) + 700, secondItemLeft - 100, r2));
    text.PutTextClipped(lot.OZ1, itemBox(itemLeft, itemRight, r1));
    text.PutTextClipped(lot.OZ2, itemBox(itemLeft, itemRight, r2));
    text.PutTextClipped(lot.OZ3, itemBox(itemLeft, itemRight, r3));
    text.PutTextClipped(lot.OZ4, itemBox(secondItemLeft, d.right - 100, r1));
    text.PutTextClipped(lot.OZ5, itemBox(secondItemLeft, d.right - 100, r2));
}

void Designation(const SheetPage& p, CFormatText& text) {
    const CDruck& d = p.druck;
    const int lh = d.lineHeight;
    text.SetFontSize(14);
    text.SetWeight(kWeightBold);
    text.SetAlignment(kAlignCentre);
    text.PutText("Aufmaßblatt", d.middle, p.Y(10) - lh / 2);
    text.SetFontSize(8);
    text.SetAlignment(kAlignLeft);
    const std::string label = "Bezeichnung der Bauleistung:";
    text.PutText(label, d.left + lh / 3, p.Y(12) - p.offset);
    const int labelRight = d.left + lh / 3 + text.MeasureText(label).width;
    text.SetWeight(kWeightNormal);
    text.SetAlignment(kAlignCentre);
    // The name stays centred on the page, clear of the label and of the page's right edge,
    // inside its line: smaller, and on two lines of size 6 when even that is too wide.
    const int width = 2 * std::min(d.middle - labelRight - lh / 2, d.right - lh / 3 - d.middle);
    // The name is measured at the smallest size, so it wraps only when even size 6 is too wide.
    text.SetFontSize(kSmallestNameSize);
    const bool wraps = text.MeasureText(d.project.Name).width > width;
    text.SetFontSize(8);
    // When wrapping, the top is lowered so that two size-6 lines sit centred in row 12.
    const int nameTop = wraps ? p.Y(12) - (lh - text.FittedLinesHeight(2, kSmallestNameSize)) / 2
                              : p.Y(12) - p.offset;
    text.PutTextFitted(d.project.Name, d.middle, nameTop, width, kSmallestNameSize);
    text.PutTextFitted(d.lot.Name, d.middle, p.Y(13), width, kSmallestNameSize);
}

// The target thicknesses of FS, TS1, TS2, BS and DS; empty for an absent layer.
std::array<std::string, 5> TargetTexts(const CBauleistung& lot, double& sum) {
    // The order FS, TS1, TS2, BS, DS matches columns 9 to 13. A layer id of 0 marks an absent
    // layer, which gets no text and adds nothing to the sum.
    const std::array<std::pair<int, float>, 5> layers{{{lot.Fundschicht_ID, lot.Soll_Fundschicht},
                                                       {lot.Tragschicht_ID, lot.Soll_Tragschicht},
                                                       {lot.Tragschicht2_ID, lot.Soll_Tragschicht2},
                                                       {lot.Binderschicht_ID, lot.Soll_Abi1},
                                                       {lot.Deckschicht_ID, lot.Soll_Deckschicht}}};
    std::array<std::string, 5> texts;
    sum = 0;
    for (size_t i = 0; i < layers.size(); ++i) {
        if (layers[i].first == 0)
            continue;
        texts[i] = Printf("%.1f", layers[i].second);
        double value = 0;
        // Summing the parsed printed values makes "Summe" agree with the figures shown. For
        // example, 1.04 + 1.04 prints "1.0" twice and sums to 2.0, not 2.1.
        std::from_chars(texts[i].data(), texts[i].data() + texts[i].size(), value);
        sum += value;
    }
    return texts;
}

void ColumnNumbersAndTargets(const SheetPage& p, CFormatText& text) {
    const CDruck& d = p.druck;
    const int lh = d.lineHeight;
    text.SetFontSize(8);
    text.SetWeight(kWeightBold);
    text.SetAlignment(kAlignCentre);
    for (int k = 1; k <= 13; ++k)
        text.PutText(std::to_string(k), p.ColumnCentre(k), p.Y(14) - p.offset);
    // Column 14 is numbered at its rule X(14) rather than at a column centre.
    text.PutText("14", p.X(14), p.Y(14) - p.offset);

    const int targetY = p.Y(15) - lh / 6;
    text.SetAlignment(kAlignLeft);
    text.PutText("Solldicke: [cm]", d.left + lh / 3, targetY);
    text.SetWeight(kWeightNormal);
    text.SetAlignment(kAlignCentre);
    double sum = 0;
    const auto targets = TargetTexts(d.lot, sum);
    // targets[0] to targets[4] go to columns 9 to 13.
    for (int k = 9; k <= 13; ++k)
        text.PutText(LocaliseLeadingDecimals(targets[static_cast<size_t>(k - 9)]),
                     p.ColumnCentre(k), targetY);
    text.PutText("Summe: " + LocaliseLeadingDecimals(Printf("%.1f", sum)), p.X(14), targetY);
}

// Draws the group captions in row 16, then the per-column captions in rows 18 and 19, the
// counter-pole names below them, and the units in row 20.
void ColumnCaptions(const SheetPage& p, CFormatText& text) {
    const CDruck& d = p.druck;
    const int lh = d.lineHeight;
    text.SetFontSize(8);
    text.SetAlignment(kAlignCentre);
    text.SetWeight(kWeightBold);
    text.PutText("Messstelle", d.left + (p.X(3) - d.left) / 2, p.Y(16));
    text.PutText("Messwerte", p.ColumnCentre(6), p.Y(16));
    text.PutText("Berechnete Werte", p.ColumnCentre(11), p.Y(16));
    text.PutText("Bemerkungen", p.X(14) + 100, p.Y(16));
    text.SetWeight(kWeightNormal);
    text.PutText("# : fehlender Messwert", p.ColumnCentre(6), p.Y(16) - 2 * lh / 3);

    text.SetWeight(kWeightBold);
    text.PutText("Nr.", p.ColumnCentre(1), p.Y(18) - lh / 2);
    text.PutText("Station", p.ColumnCentre(2), p.Y(18) - lh / 2);
    text.PutText("Lage zur", p.ColumnCentre(3), p.Y(18) - lh / 5);
    text.PutText("Achse", p.ColumnCentre(3), p.Y(19) - lh / 15);
    // Input columns 1 to 5 occupy grid columns 4 to 8. Each caption names that column's
    // measuring-system type.
    for (int column = 1; column <= 5; ++column)
        text.PutSplitText(MeasuringSystemCaption(p.data.sheet.MessType(column)),
                          p.ColumnCentre(3 + column), p.Y(18), p.Y(18) - lh / 2, p.Y(18) - lh);
    const std::array<const char*, 5> derived{"FS", "TS1", "TS2", "BS", "DS"};
    for (int k = 9; k <= 13; ++k)
        text.PutText(derived[static_cast<size_t>(k - 9)], p.ColumnCentre(k), p.Y(18));

    text.SetFontSize(6);
    text.SetWeight(kWeightNormal);
    text.SetAlignment(kAlignLeft);
    // Each counter-pole name is size 6, clipped to a 4 mm box between the rules of its input
    // column, 1 mm right of the left rule.
    const int poleTop = p.Y(18) - 3 * lh / 2;
    for (int j = 1; j <= 5; ++j)
        text.PutTextClipped(p.data.counterPoles[static_cast<size_t>(j - 1)],
                            {p.X(2 + j) + 100, poleTop, p.X(3 + j), poleTop - 400});

    text.SetFontSize(8);
    text.SetAlignment(kAlignCentre);
    text.PutText("[km]", p.ColumnCentre(2), p.Y(20) - p.offset);
    for (int k = 4; k <= 13; ++k)
        text.PutText("[cm]", p.ColumnCentre(k), p.Y(20) - p.offset);
}

} // namespace

// The order fixes only the drawing order, since every block sets its own text state.
void PrintSheetHeaderBlocks(const SheetPage& page) {
    CFormatText text(page.surface);
    TitleBlock(page, text);
    PartyBlock(page, text);
    LayerTypesAndItems(page, text);
    Designation(page, text);
    ColumnNumbersAndTargets(page, text);
    ColumnCaptions(page, text);
}

// Thin rules come first. The thick rules (rows 14 and 15, their column dividers, and X(3), X(8),
// X(13) down to row 21) are drawn after them, so they lie over the thin ones where they meet.
void PrintSheetHeaderRules(const SheetPage& p) {
    CDruck& d = p.druck;
    Surface& s = p.surface;
    const int lh = d.lineHeight;
    d.SelectThinPen(s);
    d.HorizontalLine(s, p.Y(7) + lh / 2);
    d.HorizontalLine(s, p.Y(8) + lh / 2, p.X(8), d.right);
    d.VerticalLine(s, p.X(4), p.Y(7) + lh / 2, p.Y(10));
    d.VerticalLine(s, p.X(8), p.Y(7) + lh / 2, p.Y(10));
    for (int line : {10, 12})
        d.HorizontalLine(s, p.Y(line));
    for (int x = 8; x <= 12; ++x)
        d.VerticalLine(s, p.X(x), p.Y(15), p.Y(16));
    // The table's header rules stop at X(13), leaving the remarks column to its right open.
    d.HorizontalLine(s, p.Y(18) + 100, d.left, p.X(13));
    d.HorizontalLine(s, p.Y(20), d.left, p.X(13));
    for (int x = 1; x <= 13; ++x)
        d.VerticalLine(s, p.X(x), p.Y(18) + 100, p.Y(21));

    d.SelectThickPen(s);
    d.HorizontalLine(s, p.Y(14));
    d.HorizontalLine(s, p.Y(15));
    for (int x = 1; x <= 13; ++x)
        d.VerticalLine(s, p.X(x), p.Y(14), p.Y(15));
    for (int x : {3, 8, 13})
        d.VerticalLine(s, p.X(x), p.Y(15), p.Y(21));
}
