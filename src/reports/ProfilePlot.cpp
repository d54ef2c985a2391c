/*
 * Lays out and draws the whole thickness profile in a given area: object names at the top, then
 * one box per panel with grid, reference lines, marks and labels, then the station labels and a
 * row with the caption and legend. ProfilePainter::Draw fixes the order of the steps. Font metrics
 * come first, then the panel heights and the widths of the left and right label columns. The
 * station scale and its tick step come after these, because they depend on the final left_ and
 * right_. Painting then reads these stored boxes, ticks and layout fields.
 */
#include "reports/ProfilePlot.h"

#include "base/Localise.h"
#include "base/Printf.h"
#include "reports/FormatText.h"
#include "reports/LabelPlacement.h"
#include "reports/ProfileAxes.h"
#include "reports/ProfileData.h"
#include "reports/ProfileMarks.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Sizes derived from the height of a label.
struct Metrics {
    int label = 0; // cell height of a label
    int title = 0; // cell height of a panel title
    int gap = 0;
    int tick = 0;
    int marker = 0;
};

// A horizontal line of a panel with its label in the right-hand column.
struct ReferenceLine {
    double thickness = 0;
    Colour colour;
    PenStyle style = PenStyle::Solid;
    std::string label;
    bool overRangeOnly = false; // the mean: only over the billing range
};

// The lines in the order in which their labels matter.
std::vector<ReferenceLine> ReferenceLines(const ProfilePanel& panel) {
    // Values of 0 or less are skipped, so a panel without target or limits gets no lines. Labels
    // show two decimals, except SD, which shows one.
    std::vector<ReferenceLine> lines;
    const auto add = [&](double value, Colour colour, PenStyle style, const char* name,
                         const char* format, bool overRange) {
        if (value > 0)
            lines.push_back({value, colour, style,
                             std::string(name) + " " + LocaliseDecimals(Printf(format, value)),
                             overRange});
    };
    add(panel.limit, kProfileRed, PenStyle::Solid, "Grenze EW", "%.2f", false);
    add(panel.target, kBlack, PenStyle::Dash, "SD", "%.1f", false);
    add(panel.meanLimit, kProfileMeanLimit, PenStyle::Solid, "Grenze MW", "%.2f", false);
    add(panel.mean, kProfileMean, PenStyle::Solid, "Mittel", "%.2f", true);
    return lines;
}

class StationScale {
public:
    // first maps to left and last maps to right. With descending stationing the scale runs
    // backwards, and x falls as the station rises.
    StationScale(const ProfileData& data, int left, int right)
        : scale_(data.first, data.last, left, right), left_(left), right_(right) {}
    int X(double station) const { return scale_.At(station); }
    // X clamped to the panel.
    int Inside(double station) const {
        // Taking min and max keeps the clamp valid whichever of left and right is larger.
        return std::clamp(X(station), std::min(left_, right_), std::max(left_, right_));
    }
    const LinearScale& Scale() const { return scale_; }

private:
    LinearScale scale_;
    int left_;
    int right_;
};

struct PanelBox {
    int top = 0;
    int bottom = 0;
    double low = 0;  // thickness at the bottom
    double high = 1; // thickness at the top
    std::vector<double> ticks;

    // Thickness `low` maps to the box bottom and `high` to its top. Each call builds the scale
    // again from the current fields.
    LinearScale Scale() const { return {low, high, bottom, top}; }
    int Y(double thickness) const { return Scale().At(thickness); }
};

class ProfilePainter {
public:
    ProfilePainter(Surface& surface, const Rect& area, const ProfileData& data,
                   const ProfileStyle& style)
        : surface_(surface), area_(area), data_(data), style_(style), text_(surface) {}

    void Draw() {
        MeasureMetrics();
        if (data_.panels.empty()) {
            // A lot without layers or values: say so rather than leave the page blank.
            text_.PutText("Keine Schichtdicken vorhanden.", area_.left, area_.top - metrics_.gap);
            return;
        }
        LayOutPanels();
        LayOutColumns();
        const StationScale scale(data_, left_, right_);
        const double units = StationUnits(data_.stationKind);
        // Ticks are in whole units (metres or profile numbers) and are divided by `units` when
        // drawn. This must follow LayOutColumns, because StationStep uses left_ and right_.
        stationTicks_ = TicksBetween(data_.first * units, data_.last * units, StationStep());
        for (size_t k = 0; k < boxes_.size(); ++k)
            DrawPanel(data_.panels[k], boxes_[k], scale);
        DrawObjectNames(scale);
        DrawStationAxis(scale);
        DrawCaptionAndLegend();
    }

private:
    void MeasureMetrics() {
        text_.SetFontSize(style_.titleSize);
        metrics_.title = text_.MeasureText("Ag").height;
        text_.SetFontSize(style_.labelSize);
        metrics_.label = text_.MeasureText("Ag").height;
        // Gap and tick are a third of a label height and the marker a quarter, kept at least 1 and
        // 2. A label 30 high gives gap 10, tick 10 and marker 7.
        metrics_.gap = std::max(metrics_.label / 3, 1);
        metrics_.tick = std::max(metrics_.label / 3, 1);
        metrics_.marker = std::max(metrics_.label / 4, 2);
    }

    bool HasObjectsInSight() const {
        const double low = std::min(data_.first, data_.last);
        const double high = std::max(data_.first, data_.last);
        return std::any_of(
            data_.objects.begin(), data_.objects.end(),
            [&](const ProfileBand& band) { return band.to >= low && band.from <= high; });
    }

    // From the top: the object names (two rows), then per panel its title and box; at the
    // bottom the station labels and the row of caption and legend.
    void LayOutPanels() {
        const Metrics& m = metrics_;
        // Two rows for object names are reserved only when some object overlaps the station axis.
        objectRows_ = HasObjectsInSight() ? 2 : 0;
        const int namesHeight = objectRows_ * (m.label + m.gap / 2);
        // Room under the last box: tick, gap, one row of station labels, one row of caption and
        // legend, and a final gap.
        const int below = m.tick + m.gap + 2 * m.label + m.gap;
        const int count = static_cast<int>(data_.panels.size());
        if (count == 0)
            return;
        const int between = m.label;
        const int heads = m.title + m.gap / 2;
        const int available = area_.top - area_.bottom - namesHeight - below;
        // The height left after names, titles and spacing is shared equally, and never less than
        // one label height. Available 1000, 3 panels, heads 40 and between 30 give (1000 - 120 -
        // 60) / 3 = 273.
        const int boxHeight =
            std::max((available - count * heads - (count - 1) * between) / count, m.label);
        int top = area_.top - namesHeight;
        for (const ProfilePanel& panel : data_.panels) {
            PanelBox box;
            box.top = top - heads;
            box.bottom = box.top - boxHeight;
            const auto [low, high] = ThicknessSpan(panel);
            box.low = low;
            box.high = high;
            box.ticks =
                TicksBetween(low, high, ThicknessStep(high - low, boxHeight, m.label + m.gap / 2));
            boxes_.push_back(box);
            top = box.bottom - between;
        }
        // Station labels start below the last box, clear of the station ticks hanging from it.
        stationLabelTop_ = boxes_.back().bottom - std::max(m.tick, m.label / 2) - m.gap;
    }

    // The left column takes the thickness labels, the right one the line labels.
    void LayOutColumns() {
        text_.SetFontSize(style_.labelSize);
        int leftWidth = 0;
        for (const PanelBox& box : boxes_)
            for (double tick : box.ticks)
                leftWidth = std::max(leftWidth, text_.MeasureText(ThicknessLabel(tick)).width);
        int rightWidth = 0;
        for (const ProfilePanel& panel : data_.panels)
            for (const ReferenceLine& line : ReferenceLines(panel))
                rightWidth = std::max(rightWidth, text_.MeasureText(line.label).width);
        // The left edge leaves room for the widest thickness label, the tick and a gap. right_ is
        // kept at least one unit right of left_.
        left_ = area_.left + leftWidth + metrics_.tick + metrics_.gap;
        right_ = std::max(area_.right - rightWidth - 2 * metrics_.gap, left_ + 1);
    }

    double StationStep() {
        text_.SetFontSize(style_.labelSize);
        // The first and last stations are measured as the labels that set the required spacing.
        // That width plus two gaps is the minimum tick distance.
        const double units = StationUnits(data_.stationKind);
        int widest = 0;
        for (double station : {data_.first, data_.last})
            widest = std::max(
                widest, text_.MeasureText(StationLabel(station * units, data_.stationKind)).width);
        // The :: calls the free function from ProfileAxes, not this member. The span is converted
        // to whole units, so a 2.5 km axis becomes 2500 m.
        return ::StationStep(std::abs(data_.last - data_.first) * units, right_ - left_,
                             widest + 2 * metrics_.gap);
    }

    void SetPen(PenStyle style, int width, Colour colour) {
        surface_.SetPen({style, width, colour});
    }

    // The band is clamped to the panel and widened to at least 2 units, so a very short object
    // stays visible.
    Rect BandRect(const ProfileBand& band, const PanelBox& box, const StationScale& scale) const {
        int from = scale.Inside(band.from);
        int to = scale.Inside(band.to);
        if (from > to)
            std::swap(from, to);
        if (to - from < 2)
            to = from + 2;
        return {from, box.top, to, box.bottom};
    }

    void DrawPanel(const ProfilePanel& panel, const PanelBox& box, const StationScale& scale) {
        SurfaceStateGuard keep(surface_);
        const Metrics& m = metrics_;
        // The range band is filled first and the object bands over it, then the grid, frame and
        // lines. Each later step covers the earlier ones.
        if (data_.range)
            surface_.FillRect(BandRect(*data_.range, box, scale), kProfileRange);
        std::vector<Rect> bands;
        for (const ProfileBand& object : data_.objects)
            if (object.to >= std::min(data_.first, data_.last) &&
                object.from <= std::max(data_.first, data_.last))
                bands.push_back(BandRect(object, box, scale));
        surface_.FillRects(bands, kProfileObject);

        // Grid and ticks.
        const double units = StationUnits(data_.stationKind);
        SetPen(PenStyle::Solid, 1, kProfileGrid);
        for (double tick : stationTicks_) {
            // With stations in km, tick 1500 is drawn at station 1.5.
            const int x = scale.X(tick / units);
            surface_.DrawLine({x, box.bottom}, {x, box.top});
        }
        for (double tick : box.ticks)
            surface_.DrawLine({left_, box.Y(tick)}, {right_, box.Y(tick)});
        SetPen(PenStyle::Solid, 1, kBlack);
        // Thickness tick marks stick out to the left of the box; station tick marks rise from its
        // bottom edge.
        for (double tick : box.ticks)
            surface_.DrawLine({left_ - m.tick, box.Y(tick)}, {left_, box.Y(tick)});
        for (double tick : stationTicks_) {
            const int x = scale.X(tick / units);
            surface_.DrawLine({x, box.bottom - m.tick}, {x, box.bottom});
        }
        // The frame is drawn after the grid, so it stays on top.
        surface_.DrawLine({left_, box.top}, {right_, box.top});
        surface_.DrawLine({right_, box.top}, {right_, box.bottom});
        surface_.DrawLine({right_, box.bottom}, {left_, box.bottom});
        surface_.DrawLine({left_, box.bottom}, {left_, box.top});

        const std::vector<ReferenceLine> lines = ReferenceLines(panel);
        for (const ReferenceLine& line : lines) {
            SetPen(line.style, 2, line.colour);
            int from = left_;
            int to = right_;
            // Only the mean is limited to the billing range, and only when a range exists.
            // Otherwise it spans the whole box.
            if (line.overRangeOnly && data_.range) {
                from = scale.Inside(data_.range->from);
                to = scale.Inside(data_.range->to);
            }
            surface_.DrawLine({from, box.Y(line.thickness)}, {to, box.Y(line.thickness)});
        }

        MarkGeometry geometry;
        // min and max keep left at or below right for the column buckets.
        geometry.left = std::min(left_, right_);
        geometry.right = std::max(left_, right_);
        geometry.bottom = box.bottom;
        geometry.marker = m.marker;
        geometry.columnWidth = StationColumnWidth(surface_, m.marker);
        geometry.x = scale.Scale();
        geometry.y = box.Scale();
        DrawPanelMarks(surface_, panel, geometry);

        text_.SetFontSize(style_.labelSize);
        text_.SetWeight(kWeightNormal);
        text_.SetAlignment(kAlignRight);
        for (double tick : box.ticks)
            text_.PutText(ThicknessLabel(tick), left_ - m.tick - m.gap / 2,
                          box.Y(tick) + m.label / 2);
        DrawLineLabels(lines, box);

        text_.SetFontSize(style_.titleSize);
        text_.SetWeight(kWeightBold);
        text_.SetAlignment(kAlignLeft);
        text_.PutText(panel.title + " [cm]", left_, box.top + m.gap / 2 + m.title);
        text_.SetWeight(kWeightNormal);
    }

    // StackLabels takes the wanted centres, the label height, the spacing and the box limits, and
    // returns an optional top for each line. A line that gets none has no label.
    void DrawLineLabels(const std::vector<ReferenceLine>& lines, const PanelBox& box) {
        std::vector<int> centres;
        for (const ReferenceLine& line : lines)
            centres.push_back(box.Y(line.thickness));
        const auto tops =
            StackLabels(centres, metrics_.label, metrics_.gap / 2, box.bottom, box.top);
        text_.SetFontSize(style_.labelSize);
        text_.SetAlignment(kAlignLeft);
        for (size_t k = 0; k < lines.size(); ++k)
            if (tops[k]) {
                surface_.SetTextColour(lines[k].colour);
                text_.PutText(lines[k].label, right_ + metrics_.gap, *tops[k]);
            }
        // The text colour is reset so that later text is black again.
        surface_.SetTextColour(kBlack);
    }

    void DrawObjectNames(const StationScale& scale) {
        if (objectRows_ == 0)
            return;
        text_.SetFontSize(style_.labelSize);
        text_.SetAlignment(kAlignLeft);
        std::vector<LabelSpan> spans;
        std::vector<const ProfileBand*> named;
        const double low = std::min(data_.first, data_.last);
        const double high = std::max(data_.first, data_.last);
        for (const ProfileBand& object : data_.objects) {
            if (object.to < low || object.from > high || object.name.empty())
                continue;
            const int width = text_.MeasureText(object.name).width;
            // Each name is centred over the object's clamped span, then shifted to stay inside the
            // area. A name wider than the area starts at area_.left.
            const int centre = (scale.Inside(object.from) + scale.Inside(object.to)) / 2;
            const int left = std::clamp(centre - width / 2, area_.left,
                                        std::max(area_.right - width, area_.left));
            spans.push_back({left, left + width});
            named.push_back(&object);
        }
        // RowsForLabels gives each span a row or none, and names without a row are not drawn. A
        // name's y is area_.top less its row times one row height.
        const auto rows = RowsForLabels(spans, objectRows_, metrics_.gap);
        for (size_t k = 0; k < named.size(); ++k)
            if (rows[k])
                text_.PutText(named[k]->name, spans[k].left,
                              area_.top - *rows[k] * (metrics_.label + metrics_.gap / 2));
    }

    void DrawStationAxis(const StationScale& scale) {
        if (boxes_.empty())
            return;
        text_.SetFontSize(style_.labelSize);
        text_.SetAlignment(kAlignLeft);
        const double units = StationUnits(data_.stationKind);
        for (double tick : stationTicks_) {
            const std::string label = StationLabel(tick, data_.stationKind);
            const int width = text_.MeasureText(label).width;
            // Centred on the tick but shifted to stay inside the area, so labels at the ends are
            // not cut off.
            const int left = std::clamp(scale.X(tick / units) - width / 2, area_.left,
                                        std::max(area_.right - width, area_.left));
            text_.PutText(label, left, stationLabelTop_);
        }
    }

    // "Station [km]" at the right end of the axis; the legend from the left as far as it
    // has room.
    void DrawCaptionAndLegend() {
        if (boxes_.empty())
            return;
        const Metrics& m = metrics_;
        // The caption and legend row sits one label height plus a gap below the station labels.
        const int top = stationLabelTop_ - m.label - m.gap;
        text_.SetFontSize(style_.labelSize);
        text_.SetAlignment(kAlignRight);
        const std::string caption = StationCaption(data_.stationKind);
        text_.PutText(caption, right_, top);
        // The legend must end before this point: the caption's left edge less two gaps.
        const int end = right_ - text_.MeasureText(caption).width - 2 * m.gap;

        struct Item {
            const char* text;
            Colour colour;
            bool cross = false;
        };
        std::vector<Item> items = {{"Messwert", kBlack},
                                   {"unter Grenze EW", kProfileRed},
                                   {"fehlender Wert", kBlack, true}};
        if (!data_.objects.empty())
            items.push_back({"Objekt", kProfileObject});
        if (data_.range)
            items.push_back({"Abrechnungsbereich", kProfileRange});
        text_.SetAlignment(kAlignLeft);
        const int swatch = m.label * 2 / 3;
        const int middle = top - m.label / 2;
        int x = left_;
        for (const Item& item : items) {
            const int width = swatch + m.gap + text_.MeasureText(item.text).width;
            // The first item that does not fit ends the legend, and later items are dropped even
            // if they are shorter.
            if (x + width > end)
                break;
            if (item.cross) {
                SurfaceStateGuard keep(surface_);
                SetPen(PenStyle::Solid, 1, kBlack);
                surface_.DrawLine({x, middle - swatch / 2}, {x + swatch, middle + swatch / 2});
                surface_.DrawLine({x, middle + swatch / 2}, {x + swatch, middle - swatch / 2});
            } else {
                // Value swatches use the marker size so they match the drawn marks. Object and
                // range swatches fill the whole swatch.
                const int side =
                    item.colour == kBlack || item.colour == kProfileRed ? m.marker : swatch;
                const int inset = (swatch - side) / 2;
                surface_.FillRect(
                    {x + inset, middle + side / 2, x + inset + side, middle + side / 2 - side},
                    item.colour);
            }
            text_.PutText(item.text, x + swatch + m.gap, top);
            // Three gaps separate one legend item from the next.
            x += width + 3 * m.gap;
        }
    }

    Surface& surface_;
    Rect area_;
    // Held by reference, so the data must outlive the painter. The style is a copy.
    const ProfileData& data_;
    ProfileStyle style_;
    CFormatText text_;
    Metrics metrics_;
    std::vector<PanelBox> boxes_;
    std::vector<double> stationTicks_;
    int objectRows_ = 0;
    int left_ = 0;
    int right_ = 0;
    int stationLabelTop_ = 0;
};

} // namespace

void DrawProfilePlot(Surface& surface, const Rect& area, const ProfileData& data,
                     const ProfileStyle& style) {
    // The guard wraps the whole painting, so settings changed by the painter stay inside this
    // call.
    SurfaceStateGuard keep(surface);
    ProfilePainter(surface, area, data, style).Draw();
}
