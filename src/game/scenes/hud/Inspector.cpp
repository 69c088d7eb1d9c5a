/*
 * Tells taps from drags, finds the thing under a tap and draws its card above it. The spawn
 * helper's touch signal starts a possible tap, and the general input then follows that finger
 * until its release confirms or drops it. A confirmed tap looks up a thing at that world point and
 * stores a reference to it, or clears the reference. Drawing reads the card and its place anew
 * from that reference, so the card follows the thing and its numbers.
 */
#include "game/scenes/hud/Inspector.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/Game.hpp"
#include "game/globals/Palette.hpp"
#include "game/scenes/Camera.hpp"
#include "game/scenes/Things.hpp"
#include "game/scenes/hud/HUD.hpp"
#include "game/scenes/hud/Plate.hpp"

namespace sprout::game {

namespace {

// A finger that wanders less than this between press and release tapped.
constexpr double kTapSlop = 10.0;
// Small things (grass, a bee) are hard to hit exactly.
constexpr double kPickSlack = 6.0;

// The card, in view units.
constexpr double kWidth = kCardWidth;
constexpr double kPad = kCardPad;
constexpr double kText = kCardLine.font_size;
constexpr double kTitleRow = 22.0;
// Holds one bar: 16 for the text, a gap of 3 and the 6 high bar make 25, which leaves 5 before the
// next row.
constexpr double kBarRow = 30.0;
constexpr double kStatBarHeight = 6.0;
constexpr double kLineRow = 20.0;
constexpr double kAboveThing = 8.0;

// Creatures stand in front of plants, plants in front of buildings.
constexpr Layer kPickOrder[] = {Layer::Creatures, Layer::Natures, Layer::Buildings_Front, Layer::Buildings_Behind};

void push_text(engine::DrawContext& ctx, engine::Vec2 at, const std::string& text, engine::Color color, double align) {
    engine::draw_text(ctx, at, text, color, kText, align);
}

// Floors before printing, since the format alone would round: 7.9 shows as 7, not 8. Negative
// values show as 0.
std::string whole(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", std::max(0.0, std::floor(v)));
    return text;
}

engine::Color bar_color(std::string_view key) {
    if (key == "CARD_HP") return palette::red;
    if (key == "CARD_STAMINA") return palette::orange;
    if (key == "CARD_AGE") return palette::sky;
    return palette::green;
}

// Must add up the same rows that draw steps through, or the plate and its texts no longer match. A
// creature with three bars and a doing line takes 16 + 22 + 90 + 20 = 148, and 168 when infected.
double card_height(const InspectCard& card) {
    double h = kPad * 2 + kTitleRow + kBarRow * static_cast<double>(card.bars.size());
    if (!card.doing_key.empty()) h += kLineRow;
    if (card.infected) h += kLineRow;
    return h;
}

}  // namespace

Inspector::Inspector(Game& game) : CanvasItem("Inspector"), game_(&game) {}

void Inspector::_ready() {
    // The HUD and its spawn helper must already exist when this runs.
    game_->world.hud->spawn_helper().touch.connect(id(), [this](const engine::InputEvent& e) { on_world_touch(e); });
    set_input_handling(true);
    set_real_time_processing(true);
}

// Only a press that no control took can become a tap.
void Inspector::on_world_touch(const engine::InputEvent& event) {
    if (event.type != engine::InputType::TouchPress || event.index != 0) return;
    pressing_ = true;
    press_at_ = event.position;
    moved_ = 0.0;
}

// Every drag and release, whichever control lies under the finger.
void Inspector::_input(const engine::InputEvent& event) {
    if (!event.is_touch()) return;
    if (event.index != 0) {
        pressing_ = false;  // a second finger: a pinch, never a tap
        return;
    }
    if (event.type == engine::InputType::TouchDrag) {
        // Keeps the farthest distance reached, so a finger that drags away and comes back to its
        // start is still no tap.
        moved_ = std::max(moved_, std::hypot(event.position.x - press_at_.x, event.position.y - press_at_.y));
        return;
    }
    // Without a press reported by on_world_touch, the release belongs to a touch that began
    // elsewhere and is ignored.
    if (event.type != engine::InputType::TouchRelease || !pressing_) return;
    pressing_ = false;
    if (moved_ < kTapSlop) tapped(event.position);
}

void Inspector::tapped(engine::Vec2 screen) {
    // With a tool selected the press placed it.
    if (!game_->state.active_menu.empty()) return;
    inspect(thing_at(game_->camera().screen_to_world(screen)));
}

void Inspector::inspect(Thing* thing) {
    // A thing that has no card is treated like empty ground: either one closes the open card.
    target_ = thing && read_card(*thing) ? thing : nullptr;
}

// The first layer with a hit wins, even if a thing in a later layer is nearer. Within a layer the
// smallest horizontal distance decides, and a tie keeps the earlier child. With the slack, a body
// from x 90 to 110 is hit from 84 to 116.
Thing* Inspector::thing_at(engine::Vec2 world) const {
    for (Layer layer : kPickOrder) {
        Thing* best = nullptr;
        double best_dx = 0.0;
        for (const auto& child : game_->world.things->layer(layer).children()) {
            auto* thing = as_thing(child.get());
            if (!thing || thing->is_queued_for_deletion()) continue;
            const engine::Rect& b = thing->kind().body;
            const engine::Vec2 p = thing->position;
            const bool inside = world.x >= p.x + b.x - kPickSlack && world.x <= p.x + b.x + b.w + kPickSlack &&
                                world.y >= p.y + b.y - kPickSlack && world.y <= p.y + b.y + b.h + kPickSlack;
            if (!inside) continue;
            const double dx = std::fabs(world.x - p.x);
            if (!best || dx < best_dx) {
                best = thing;
                best_dx = dx;
            }
        }
        if (best) return best;
    }
    return nullptr;
}

void Inspector::_real_time_process(double /*real_dt*/) {
    const Thing* thing = target_.get();
    if (thing && thing->is_queued_for_deletion()) target_.reset();
}

std::optional<InspectCard> Inspector::card() const {
    const Thing* thing = target_.get();
    // Checked here too, as the thing may have been queued for deletion since the last
    // _real_time_process.
    if (!thing || thing->is_queued_for_deletion()) return std::nullopt;
    return read_card(*thing);
}

std::optional<engine::Rect> Inspector::card_rect() const {
    const std::optional<InspectCard> c = card();
    if (!c) return std::nullopt;
    const Thing& thing = *target_.get();
    const Camera& camera = game_->camera();
    const engine::CameraView view = camera.view(camera.screen_size.x, camera.screen_size.y);
    // The top edge of the body, above which the card is centred.
    const engine::Vec2 top = view.world_to_view({thing.position.x, thing.position.y + thing.kind().body.y});
    const double h = card_height(*c);
    const double vw = camera.screen_size.x;
    // The inner max keeps the upper bound from falling below the lower one in a narrow view, which
    // std::clamp does not allow. In a view 800 wide x stays between 8 and 544.
    const double x = std::clamp(top.x - kWidth / 2.0, kPad, std::max(kPad, vw - kWidth - kPad));
    // Keeps the card above the tool bar: in a view 600 high, a card of 148 starts at 372 at the
    // lowest.
    const double lowest = std::max(kPad, engine::kViewHeight - kMenuBarHeight - h - kPad);
    const double y = std::clamp(top.y - kAboveThing - h, kPad, lowest);
    return engine::Rect{std::round(x), std::round(y), kWidth, h};
}

void Inspector::draw(engine::DrawContext& ctx) const {
    const std::optional<InspectCard> c = card();
    const std::optional<engine::Rect> r = card_rect();
    if (!c || !r) return;
    GlobalString& strings = game_->strings;
    draw_plate(ctx, *r, palette::night);
    double y = r->y + kPad;
    const double left = r->x + kPad;
    const double right = r->x + r->w - kPad;
    push_text(ctx, {left, y}, strings.tr(c->kind_key), palette::white, 0.0);
    y += kTitleRow;
    for (const CardBar& bar : c->bars) {
        push_text(ctx, {left, y}, strings.tr(bar.key), palette::mist, 0.0);
        push_text(ctx, {right, y}, whole(bar.value) + " / " + whole(bar.full), palette::mist, 1.0);
        const double bar_y = y + kText + 3.0;
        engine::draw_rect(ctx, {left, bar_y, right - left, kStatBarHeight}, palette::plum);
        // The track is 248 - 16 = 232 wide, so 30 of 120 fills 58. The fraction is already held
        // between 0 and 1, so the fill cannot run past the track.
        const double filled = std::round((right - left) * bar.fraction());
        engine::draw_rect(ctx, {left, bar_y, filled, kStatBarHeight}, bar_color(bar.key));
        y += kBarRow;
    }
    if (!c->doing_key.empty()) {
        push_text(ctx, {left, y}, doing_text(*c, strings), palette::white, 0.0);
        y += kLineRow;
    }
    if (c->infected) push_text(ctx, {left, y}, strings.tr("DOING_INFECTED"), palette::red, 0.0);
}

}  // namespace sprout::game
