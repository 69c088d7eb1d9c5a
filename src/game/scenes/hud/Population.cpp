/*
 * Draws the counter and the chart panel as two buttons that read from one Population node. The
 * counter asks the node for fresh counts on each draw, while the panel's chart comes from the
 * sampled history alone. Each timeout of the HUD's date timer adds a sample, whether the panel is
 * open or not. The buttons only paint and report presses; the node's handlers flip the panel's
 * visible flag, which is the one record of open or closed.
 */
#include "game/scenes/hud/Population.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/Game.hpp"
#include "game/globals/Palette.hpp"
#include "game/scenes/Things.hpp"
#include "game/scenes/hud/HUD.hpp"
#include "game/scenes/hud/Plate.hpp"
#include "game/scenes/hud/PopulationLayout.hpp"

namespace sprout::game {

namespace {

struct FamilyLook {
    PopulationFamily family;
    std::string_view key;
    engine::Color color;
};
// Left to right in the counter and the legend; in the chart a later family's line paints over an
// earlier one. Counts are looked up by family, so this order need not match the enum's.
constexpr FamilyLook kFamilies[] = {
    {PopulationFamily::creatures, "POP_CREATURES", palette::yellow},
    {PopulationFamily::plants, "POP_PLANTS", palette::green},
    {PopulationFamily::buildings, "POP_BUILDINGS", palette::brick},
};

void push_text(engine::DrawContext& ctx, engine::Vec2 at, const std::string& text, engine::Color color,
               double align = 0.0) {
    engine::draw_text(ctx, at, text, color, kPopText, align);
}

// The chart's top: the peak rounded up to 1, 2 or 5 times a power of ten.
int chart_top(int peak) {
    // Tries 1, 2, 5, 10, 20, 50 and so on, so a peak of 23 gives 50. The floor of 5 keeps the
    // result above zero for an empty history, since draw_line divides by it.
    int step = 1;
    while (true) {
        for (int m : {1, 2, 5}) {
            if (m * step >= std::max(peak, 5)) return m * step;
        }
        step *= 10;
    }
}

class Counter final : public engine::ImageButton {
public:
    explicit Counter(const Population& population)
        : ImageButton("PopulationCounter", {kCounterWidth, kCounterHeight}), population_(&population) {}
    void draw(engine::DrawContext& ctx) const override {
        const engine::Rect r = screen_rect();
        engine::draw_rect(ctx, r, held() ? palette::plum : db32(0x222034, 0.8));
        const PopulationCounts counts = population_->counts();
        double x = r.x + 10.0;
        for (const FamilyLook& look : kFamilies) {
            engine::draw_rect(ctx, {x, r.y + (r.h - 10.0) / 2.0, 10.0, 10.0}, look.color);
            push_text(ctx, {x + 14.0, r.y + (r.h - kPopText) / 2.0}, std::to_string(counts[look.family]),
                      palette::white);
            x += kCounterGroup;
        }
    }

private:
    // Not owned: it points to the node that holds this button as a child.
    const Population* population_;
};

class Panel final : public engine::ImageButton {
public:
    Panel(const Population& population, GlobalString& strings)
        : ImageButton("PopulationPanel", {kPopPanelWidth, kPopPanelHeight}), population_(&population),
          strings_(&strings) {
        visible = false;
    }
    void draw(engine::DrawContext& ctx) const override {
        const engine::Rect r = screen_rect();
        draw_plate(ctx, r, palette::night);
        push_text(ctx, {r.x + kPopPad, r.y + kPopPad}, strings_->tr("POP_TITLE"), palette::white);
        const engine::Rect chart{r.x + kChartLeft, r.y + kChartTop, kChartColumns * kColumnWidth, kChartHeight};
        draw_grid(ctx, chart);
        for (const FamilyLook& look : kFamilies) draw_line(ctx, chart, look);
        double x = r.x + kPopPad;
        const double legend_y = chart.y + chart.h + 12.0;
        for (const FamilyLook& look : kFamilies) {
            engine::draw_rect(ctx, {x, legend_y + 3.0, 10.0, 10.0}, look.color);
            push_text(ctx, {x + 14.0, legend_y}, strings_->tr(look.key), palette::mist);
            x += kLegendGroup;
        }
    }

private:
    // One top for the three families keeps their lines on the same scale. Each call scans the kept
    // samples again, so the top follows the peak down once a high sample drops out.
    int top() const { return chart_top(population_->history().peak()); }

    void draw_grid(engine::DrawContext& ctx, const engine::Rect& chart) const {
        for (int i = 0; i <= 2; ++i) {
            const double y = std::round(chart.y + chart.h * i / 2.0);
            engine::draw_rect(ctx, {chart.x, y, chart.w, 1.0}, palette::slate);
            // With a top of 20 the labels read 20, 10 and 0 from the upper line down.
            push_text(ctx, {chart.x - 6.0, y - kPopText / 2.0}, std::to_string(top() * (2 - i) / 2), palette::mist,
                      1.0);
        }
        // A line at each game day's end, counted back from now.
        for (int day = 1; day < 3; ++day) {
            // A day is 72 columns of 2 units, so the lines stand 144 and 288 units left of the
            // right edge.
            const double x = chart.x + chart.w - day * kColumnsPerDay * kColumnWidth;
            engine::draw_rect(ctx, {x, chart.y, 1.0, chart.h}, palette::slate);
        }
    }

    // One column per kMinutesPerColumn, newest at the right; neighbouring
    // columns are joined by a bar so the line has no gaps.
    void draw_line(engine::DrawContext& ctx, const engine::Rect& chart, const FamilyLook& look) const {
        const PopulationHistory& h = population_->history();
        const double scale = chart.h / top();
        // Negative means no column is drawn yet: the newest one has no neighbour to join.
        double prev_y = -1.0;
        for (int k = 0; k < kChartColumns; ++k) {
            const std::size_t back = static_cast<std::size_t>(k) * kMinutesPerColumn;
            // Ends the line where the history ends. The sizes are unsigned, so without this the
            // index below would wrap round, even at the first column when there are no samples.
            if (back >= h.size()) break;
            const int n = h.at(h.size() - 1 - back)[look.family];
            // y grows downwards: with a top of 20 the scale is 7.5, and a count of 8 stands 60
            // units above the base.
            const double y = std::round(chart.y + chart.h - n * scale);
            const double x = chart.x + chart.w - (k + 1) * kColumnWidth;
            const double from = prev_y < 0.0 ? y : std::min(prev_y, y);
            const double to = prev_y < 0.0 ? y : std::max(prev_y, y);
            // The extra unit above and below makes a level stretch 2 units thick instead of zero.
            engine::draw_rect(ctx, {x, from - 1.0, kColumnWidth, to - from + 2.0}, look.color);
            prev_y = y;
        }
    }

    const Population* population_;
    GlobalString* strings_;
};

}  // namespace

Population::Population(Game& game) : Node("Population"), game_(&game) {
    // The buttons just store this node's address while it is being built. The tree owns them;
    // counter_ and panel_ are plain pointers to them.
    counter_ = add(std::make_unique<Counter>(*this));
    counter_->position = {kPopPad, kPopPad};
    panel_ = add(std::make_unique<Panel>(*this, game.strings));
    panel_->position = {kPopPad, kPopPad + kCounterHeight + 6.0};
}

// world.hud must be set by the time this runs. The first sample comes with the first timeout, so
// until then the chart shows a grid without lines.
void Population::_ready() {
    counter_->pressed.connect(id(), [this] { toggle_panel(); });
    panel_->pressed.connect(id(), [this] { close_panel(); });
    game_->world.hud->date_timer().timeout.connect(id(), [this] { sample(); });
}

// The slots follow the order of PopulationFamily, which operator[] casts to an index. Buildings
// add up two layers: 3 behind and 4 in front give 7.
PopulationCounts Population::counts() const {
    const Things& things = *game_->world.things;
    PopulationCounts c;
    c.of[0] = static_cast<int>(things.layer(Layer::Creatures).child_count());
    c.of[1] = static_cast<int>(things.layer(Layer::Natures).child_count());
    c.of[2] = static_cast<int>(things.layer(Layer::Buildings_Behind).child_count() +
                               things.layer(Layer::Buildings_Front).child_count());
    return c;
}

bool Population::panel_open() const { return panel_->visible; }
void Population::toggle_panel() { panel_->visible = !panel_->visible; }
void Population::close_panel() { panel_->visible = false; }

}  // namespace sprout::game
