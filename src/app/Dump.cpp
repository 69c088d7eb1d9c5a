/*
 * Builds one JSON object out of a running game: clock, sky, ground, the things on each layer,
 * clouds, camera and controls. dump_state is the entry; it walks the world, hands each object to a
 * small helper that picks the fields for its family, then passes the same result to dump_interface
 * and dump_panels, which add their own keys. The JSON type keeps keys in the order they are
 * written, so the order of the assignments is the order of the output.
 */
#include "app/Dump.hpp"

#include "engine/Particles.hpp"
#include "game/Game.hpp"
#include "game/scenes/Ground.hpp"
#include "game/scenes/Camera.hpp"
#include "game/scenes/hud/HUD.hpp"
#include "game/scenes/Sky.hpp"
#include "game/scenes/Things.hpp"
#include "game/scenes/clouds/Cloud.hpp"
#include "game/scenes/creatures/Creature.hpp"
#include "game/scenes/buildings/Building.hpp"
#include "game/scenes/effects/Effect.hpp"
#include "game/scenes/missiles/Missile.hpp"
#include "game/scenes/natures/Nature.hpp"
#include "game/scenes/specials/Special.hpp"

namespace sprout::app {

namespace {

using game::Family;
using game::Thing;

Json color(const engine::Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }

Json params_object(const game::Params& params) {
    Json out = Json::object();
    for (const auto& [key, value] : params.entries()) out[key] = value;
    return out;
}

// An effect is asked first because it reports a tint of its own, which must win over its sprite's
// modulate. A thing with neither counts as white.
engine::Color thing_tint(const Thing& thing) {
    if (const auto* effect = game::as<game::Effect>(&thing)) return effect->tint();
    if (const engine::Sprite* sprite = thing.sprite()) return sprite->modulate;
    return engine::kWhite;
}

// A reference whose thing is gone gives null from get() and is skipped, so the array can be
// shorter than the list: three references with one gone give two names.
Json names(const std::vector<engine::NodeRef<Thing>>& list) {
    Json out = Json::array();
    for (const auto& ref : list) {
        if (const Thing* t = ref.get()) out.push_back(t->name());
    }
    return out;
}

void add_creature_fields(const game::Creature& c, Json& out) {
    out["isDead"] = c.isDead;
    out["direction"] = !c.direction ? Json(nullptr) : Json(*c.direction == game::Direction::left ? "left" : "right");
    out["isUfo"] = c.isUfo;
    out["isVirus"] = c.isVirus();
    out["isBarricade"] = c.isBarricade;
    out["target_list"] = names(c.target_list);
    out["near_building_list"] = names(c.near_building_list);
}

// The switch has no default, so a compiler can warn when a state is added without a name. The null
// after it covers a value outside the enumeration.
Json special_state(const std::optional<game::SpecialState>& state) {
    if (!state) return nullptr;
    switch (*state) {
        case game::SpecialState::move_start: return "move_start";
        case game::SpecialState::action: return "action";
        case game::SpecialState::move_end: return "move_end";
    }
    return nullptr;
}

// target_pos_x and beam are written only for a UFO. Other specials lack the keys altogether, so a
// reader must test for the key and not for null.
void add_special_fields(const game::Special& s, Json& out) {
    out["velocity"] = Json::array({s.velocity.x, s.velocity.y});
    out["special_state"] = special_state(s.special_state);
    if (!s.is_ufo()) return;
    out["target_pos_x"] = s.target_pos_x;
    out["beam"] = s.beam_on();
}

// The common keys come first, then those of the family. A creature, nature or building has isLoad,
// params and max_hp; a special has isLoad but no stats; a family outside those four gets none of
// them.
Json thing_object(const Thing& thing) {
    Json out = Json::object();
    out["name"] = thing.name();
    out["x"] = thing.position.x;
    out["y"] = thing.position.y;
    const engine::Sprite* sprite = thing.sprite();
    out["flip_h"] = sprite ? sprite->flip_h : false;
    out["tint"] = color(thing_tint(thing));
    const std::string_view clip = thing.clip();
    out["clip"] = clip.empty() ? Json(nullptr) : Json(std::string(clip));
    const Family f = thing.family();
    const bool stats = f == Family::Creature || f == Family::Nature || f == Family::Building;
    if (stats || f == Family::Special) out["isLoad"] = thing.isLoad;
    if (stats) {
        out["params"] = params_object(thing.params);
        out["max_hp"] = thing.max_hp;
    }
    if (f == Family::Creature) out["max_stamina"] = thing.max_stamina;
    if (const auto* creature = game::as<game::Creature>(&thing)) add_creature_fields(*creature, out);
    if (const auto* plant = game::as<game::Nature>(&thing)) out["isDead"] = plant->isDead;
    if (const auto* building = game::as<game::Building>(&thing)) out["lights"] = building->lights_shown();
    if (const auto* special = game::as<game::Special>(&thing)) add_special_fields(*special, out);
    return out;
}

Json layer_objects(const engine::Node& layer) {
    Json out = Json::array();
    for (const Thing& thing : game::FamilyLayer<Thing>(layer)) out.push_back(thing_object(thing));
    return out;
}

Json arrow_object(const game::Missile& arrow) {
    Json out = Json::object();
    out["name"] = arrow.name();
    out["x"] = arrow.position.x;
    out["y"] = arrow.position.y;
    out["rotation"] = arrow.rotation();
    // The reference may no longer lead to a creature; the arrow is still listed, with null as its
    // attacker.
    const game::Creature* archer = arrow.attacker.get();
    out["attacker"] = archer ? Json(archer->name()) : Json(nullptr);
    return out;
}

Json cloud_object(const game::Cloud& cloud) {
    Json out = Json::object();
    out["name"] = cloud.name();
    out["x"] = cloud.position.x;
    out["y"] = cloud.position.y;
    out["speed"] = cloud.speed;
    // A cloud without a sprite still gets both keys, with false and white, so each cloud has the
    // same set of keys.
    const engine::Sprite* sprite = cloud.sprite();
    out["flip_h"] = sprite ? sprite->flip_h : false;
    out["tint"] = color(sprite ? sprite->modulate : engine::kWhite);
    return out;
}

Json or_null(const std::string& text) { return text.empty() ? Json(nullptr) : Json(text); }

const char* state_name(game::CameraState state) {
    switch (state) {
        case game::CameraState::shake: return "shake";
        case game::CameraState::shake_earthquake: return "shake_earthquake";
        case game::CameraState::none: break;
    }
    return "none";
}

Json camera_object(const game::Camera& camera) {
    Json touches = Json::array();
    for (const auto& entry : camera.events) touches.push_back(entry.first);
    return Json{{"x", camera.position.x},
                {"y", camera.position.y},
                {"zoom", camera.zoom},
                {"offset", Json::array({camera.offset.x, camera.offset.y})},
                {"state", state_name(camera.state)},
                {"events", std::move(touches)}};
}

// Every control of the interface in tree order, in screen units.
void add_controls(const engine::Node& node, Json& out) {
    // A child's own subtree is visited before its next sibling, and the recursion also runs
    // through nodes that are not controls, so a control below a plain node is still found. Hidden
    // controls are listed too, with visible false; the starting node itself is not.
    for (const auto& child : node.children()) {
        if (const auto* control = dynamic_cast<const engine::Control*>(child.get())) {
            const engine::Rect r = control->screen_rect();
            out.push_back(Json{{"name", control->name()},
                               {"rect", Json::array({r.x, r.y, r.w, r.h})},
                               {"visible", control->is_visible_in_tree()}});
        }
        add_controls(*child, out);
    }
}

}  // namespace

Json dump_state(game::Game& g, const std::vector<std::string>& sounds) {
    const game::World& w = g.world;
    Json out = Json::object();
    out["frame"] = g.tree.frame();
    out["time_scale"] = g.tree.time_scale();
    out["datetime"] = g.data.userData["datetime"];
    const engine::Label& label = w.hud->date_label();
    out["date_label"] = Json{{"text", label.text}, {"color", color(label.font_color)}};
    out["error_log"] = g.log.lines();
    out["sounds"] = sounds;
    const engine::Gradient sky = w.sky->gradient();
    // The first star's alpha stands for the whole sky; it stays 0 when there are no stars or the
    // first child isn't a canvas item.
    double star_alpha = 0.0;
    if (w.sky->stars().child_count() > 0) {
        if (const auto* star = dynamic_cast<const engine::CanvasItem*>(w.sky->stars().child(0))) {
            star_alpha = star->modulate.a;
        }
    }
    out["sky"] = Json{{"top", color(sky.stop0)}, {"bottom", color(sky.stop1)}, {"star_alpha", star_alpha}};
    out["ground_tint"] = color(w.ground->tile_map().modulate);
    Json ground = Json::array();
    const engine::TileMap& map = w.ground->tile_map();
    for (const engine::Cell& cell : map.used_cells()) {
        ground.push_back(Json{{"col", cell.col}, {"row", cell.row}, {"tile", map.tile_set().name_of(map.get_cell(cell))}});
    }
    out["ground"] = std::move(ground);
    Json layers = Json::object();
    // The index is cast straight to a Layer, so kLayerNames must keep the enumeration's order and
    // its values must run from 0 without gaps; otherwise a layer's things would appear under
    // another's name.
    for (std::size_t i = 0; i < game::kLayerNames.size(); ++i) {
        layers[game::kLayerNames[i]] = layer_objects(w.things->layer(static_cast<game::Layer>(i)));
    }
    out["layers"] = std::move(layers);
    Json direct = Json::array();
    for (const auto& child : w.things->children()) {
        // Arrows are tested first because they need rotation and attacker, which thing_object
        // doesn't write. A child that is neither an arrow nor a thing is skipped.
        if (const auto* arrow = game::as<game::Missile>(child.get())) {
            direct.push_back(arrow_object(*arrow));
        } else if (const auto* thing = game::as_thing(child.get())) {
            direct.push_back(thing_object(*thing));
        }
    }
    out["things_direct"] = std::move(direct);
    Json clouds = Json::array();
    for (const auto& child : w.clouds->children()) {
        if (const auto* cloud = game::as<game::Cloud>(child.get())) clouds.push_back(cloud_object(*cloud));
    }
    out["clouds"] = std::move(clouds);
    out["active_menu"] = or_null(g.state.active_menu);
    out["desc"] = or_null(w.hud->desc_key());
    const engine::ImageButton* lit = w.hud->highlighted();
    out["highlight"] = lit ? Json(lit->name()) : Json(nullptr);
    out["camera"] = camera_object(*w.camera);
    out["menu_scroll"] = w.hud->menu_list().scroll();
    Json controls = Json::array();
    add_controls(*w.hud, controls);
    out["controls"] = std::move(controls);
    // Both write into out itself, so a key they shared with the ones above would replace its
    // value.
    dump_interface(g, out);
    dump_panels(g, out);
    return out;
}

}  // namespace sprout::app
