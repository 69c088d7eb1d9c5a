/*
 * Turns a thing into the plain data of its card. The thing's name is first matched to a kind key,
 * and a name without one gets no card. The family then picks the reader that fills the bars and,
 * for creatures and plants, the key of what they do. Nothing is kept between calls, so each card
 * shows the values of the moment it was read. Only the last step, joining the line under the bars,
 * needs the language strings.
 */
#include "game/scenes/hud/InspectCard.hpp"

#include "game/Game.hpp"
#include "game/globals/GlobalString.hpp"
#include "game/globals/NameTest.hpp"
#include "game/scenes/Thing.hpp"
#include "game/scenes/buildings/Building.hpp"
#include "game/scenes/creatures/Creature.hpp"
#include "game/scenes/creatures/VillageGrowth.hpp"
#include "game/scenes/natures/Nature.hpp"

namespace sprout::game {

namespace {

struct KindName {
    std::string_view part;
    std::string_view key;
};

// The first row whose part the thing name contains names it: the special
// humans and zombies come before their groups.
constexpr KindName kKindNames[] = {
    {"Creature_Human_Archer", "KIND_ARCHER"},
    {"Creature_Human_Knight", "KIND_KNIGHT"},
    {"Creature_Human_Lady", "KIND_LADY"},
    {"Creature_Human_Nun", "KIND_NUN"},
    {"Creature_Human_Guru", "KIND_GURU"},
    {"Creature_Human", "KIND_HUMAN"},
    {"Creature_Zombie_Dog", "KIND_ZOMBIE_DOG"},
    {"Creature_Zombie_Monster", "KIND_ZOMBIE_MONSTER"},
    {"Creature_Zombie", "KIND_ZOMBIE"},
    {"Creature_Bee", "KIND_BEE"},
    {"Creature_Butterfly", "KIND_BUTTERFLY"},
    {"Creature_Camel", "KIND_CAMEL"},
    {"Creature_Cat", "KIND_CAT"},
    {"Creature_Cheetah", "KIND_CHEETAH"},
    {"Creature_Deer", "KIND_DEER"},
    {"Creature_DevilRabbit", "KIND_DEVIL_RABBIT"},
    {"Creature_Fox", "KIND_FOX"},
    {"Creature_Ogre", "KIND_OGRE"},
    {"Creature_Pigeon", "KIND_PIGEON"},
    {"Creature_Rabbit", "KIND_RABBIT"},
    {"Creature_Samurai", "KIND_SAMURAI"},
    {"Creature_Snake", "KIND_SNAKE"},
    {"Creature_Squirrel", "KIND_SQUIRREL"},
    {"Creature_TRex", "KIND_T_REX"},
    {"Creature_Wolf", "KIND_WOLF"},
    {"Nature_Cactus", "KIND_CACTUS"},
    {"Nature_Flower", "KIND_FLOWER"},
    {"Nature_Grass", "KIND_GRASS"},
    {"Nature_Tree_Conifer", "KIND_CONIFER"},
    {"Nature_Tree_Dead", "KIND_DEAD_TREE"},
    {"Nature_Tree_Palm", "KIND_PALM"},
    {"Nature_Tree", "KIND_TREE"},
    {"Building_Barricade", "KIND_BARRICADE"},
    {"Building_Bonfire", "KIND_BONFIRE"},
    {"Building_Cafe", "KIND_CAFE"},
    {"Building_Church", "KIND_CHURCH"},
    {"Building_FerrisWheel", "KIND_FERRIS_WHEEL"},
    {"Building_HighTower", "KIND_HIGH_TOWER"},
    {"Building_House", "KIND_HOUSE"},
    {"Building_Statue_Rabbit", "KIND_STATUE"},
    {"Building_Tower", "KIND_TOWER"},
    {"Building_UnderConstruction", "KIND_SITE"},
    {"Building_Windmill", "KIND_WINDMILL"},
};

// The lifespan stat counts down what is left, so the age is the full span less that: with 100 full
// and 30 left the bar reads 70 of 100. A stat above the full span would give a negative age, which
// is held at 0.
CardBar age_bar(const Thing& thing) {
    const double lifespan = thing.game().params.full_lifespan(thing);
    return {"CARD_AGE", std::max(0.0, lifespan - thing.params.get(Stat::lifespan)), lifespan};
}

// A reference in the list may come back null, so those are skipped and the first one that still
// resolves counts.
const Thing* first_target(const Creature& c) {
    for (const auto& ref : c.target_list) {
        if (const Thing* t = ref.get()) return t;
    }
    return nullptr;
}

// The order matters: death and the beam override whatever clip is still playing. An Attack clip
// aimed at a construction site is a creature building, and one without a target reads as idle.
std::string_view creature_doing(const Creature& c, const Thing* target) {
    if (c.isDead) return "DOING_DYING";
    if (c.isUfo) return "DOING_BEAMED_UP";
    if (c.clip() == "Attack") {
        if (target && target->is("Building_UnderConstruction")) return "DOING_BUILDING";
        return target ? "DOING_ATTACKING" : "DOING_IDLE";
    }
    if (c.clip() == "Walk") return c.is_flier() ? "DOING_FLYING" : "DOING_WALKING";
    return "DOING_IDLE";
}

void read_creature(const Creature& c, InspectCard& card) {
    card.bars = {{"CARD_HP", c.params.get(Stat::hp), c.max_hp},
                 {"CARD_STAMINA", c.params.get(Stat::stamina), c.max_stamina},
                 age_bar(c)};
    const Thing* target = first_target(c);
    card.doing_key = creature_doing(c, target);
    if (card.doing_key == "DOING_ATTACKING") {
        // creature_doing gives this key only when it was passed a target, so the pointer is not
        // null here.
        card.target_name = target->name();
        card.target_kind_key = kind_key_of(target->name());
    }
    card.infected = c.isVirus();
}

void read_plant(const Nature& n, InspectCard& card) {
    card.bars = {{"CARD_HP", n.params.get(Stat::hp), n.max_hp}, age_bar(n)};
    card.doing_key = n.isDead ? "DOING_DYING" : "DOING_GROWING";
}

// The doing key stays empty, which leaves out the line under the bars. The second bar appears only
// when next_stage_at gives a number of points to reach.
void read_building(const Thing& b, InspectCard& card) {
    card.bars = {{"CARD_HP", b.params.get(Stat::hp), b.max_hp}};
    if (const std::optional<double> at = next_stage_at(b)) {
        card.bars.push_back({"CARD_NEXT_STAGE", b.params.get(Stat::point), *at});
    }
}

}  // namespace

// The key returned views a string literal of the table, so a card may hold it after the thing
// itself is gone.
std::string_view kind_key_of(std::string_view thing_name) {
    for (const KindName& row : kKindNames) {
        if (name_has(thing_name, row.part)) return row.key;
    }
    return {};
}

std::optional<InspectCard> read_card(const Thing& thing) {
    InspectCard card;
    card.name = thing.name();
    card.kind_key = kind_key_of(thing.name());
    if (card.kind_key.empty()) return std::nullopt;
    if (const auto* c = as<Creature>(&thing)) {
        read_creature(*c, card);
    } else if (const auto* n = as<Nature>(&thing)) {
        read_plant(*n, card);
    } else if (thing.family() == Family::Building) {
        read_building(thing, card);
    } else {
        return std::nullopt;
    }
    return card;
}

std::string doing_text(const InspectCard& card, GlobalString& strings) {
    if (card.doing_key.empty()) return {};
    std::string text = strings.tr(card.doing_key);
    // Only a space is added here, so any punctuation after the verb has to come from its
    // translated text. A target whose name fits no kind leaves the verb alone.
    if (!card.target_kind_key.empty()) text += " " + strings.tr(card.target_kind_key);
    return text;
}

}  // namespace sprout::game
