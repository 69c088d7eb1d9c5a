#include "game/scenes/AreaBits.hpp"

#include <cassert>
#include <string_view>
#include <vector>

#include "game/scenes/creatures/Creature.hpp"

namespace sprout::game {

namespace {

struct AreaName {
    std::string_view name;
    Role role;
};
constexpr AreaName kAreaNames[] = {
    {"MyArea", Role::body},         {"AttackArea", Role::reach}, {"GateArea", Role::gate},
    {"ActionArea", Role::action},   {"ArrowArea", Role::arrow},  {"Ground", Role::ground},
};

std::optional<Role> role_of(std::string_view area_name) {
    for (const AreaName& row : kAreaNames) {
        if (row.name == area_name) return row.role;
    }
    return std::nullopt;
}

bool holds(const PartSet& parts, const std::optional<Part>& has, const std::array<std::optional<Part>, 3>& lacks) {
    if (has && !parts.has(*has)) return false;
    for (const std::optional<Part>& part : lacks) {
        if (part && parts.has(*part)) return false;
    }
    return true;
}

bool in_group(const Heard& group, Role role, const Thing& owner) {
    if (!(group.roles & roles_of(role))) return false;
    if (group.door && !owner.kind().has_door()) return false;
    if (!holds(owner.parts(), group.has, group.lacks)) return false;
    if (group.one_of.empty()) return true;
    for (Part part : group.one_of) {
        if (owner.is(part)) return true;
    }
    return false;
}

bool listens(const Listener& listener, Role role, const Thing& thing, bool infected) {
    return listener.family == thing.family() && listener.role == role && (!listener.infected || infected) &&
           holds(thing.parts(), listener.has, listener.lacks);
}

// Every row of every family, and the group each row's bit stands for:
// rows that act on the same group share its bit. An area of a role looks
// only at the groups of that role and the rows of its family and role.
struct Row {
    Listener listener;
    std::uint32_t bit;
};
constexpr std::size_t kRoles = static_cast<std::size_t>(Role::ground) + 1;
constexpr std::size_t kFamilies = static_cast<std::size_t>(Family::Effect) + 1;
struct Table {
    std::vector<Heard> groups;
    std::array<std::vector<std::size_t>, kRoles> groups_of_role;
    std::array<std::vector<Row>, kRoles * kFamilies> rows;  // by family and role
};

std::size_t at(Family family, Role role) {
    return static_cast<std::size_t>(family) * kRoles + static_cast<std::size_t>(role);
}

const Table& table() {
    static const Table built = [] {
        Table t;
        t.groups.push_back(Heard{.roles = roles_of(Role::ground)});  // area_bits::kGround
        for (const auto family : {targeting_hearing(), creature_hearing(), special_hearing(), missile_hearing()}) {
            for (const Hearing& row : family) {
                std::size_t g = 0;
                while (g < t.groups.size() && !(t.groups[g] == row.heard)) ++g;
                if (g == t.groups.size()) t.groups.push_back(row.heard);
                t.rows[at(row.listener.family, row.listener.role)].push_back({row.listener, std::uint32_t{1} << g});
            }
        }
        assert(t.groups.size() <= 32 && "more groups than the overlap pass has category bits");
        for (std::size_t g = 0; g < t.groups.size(); ++g) {
            for (std::size_t r = 0; r < kRoles; ++r) {
                if (t.groups[g].roles & roles_of(static_cast<Role>(r))) t.groups_of_role[r].push_back(g);
            }
        }
        return t;
    }();
    return built;
}

std::uint32_t category_of(Role role, const Thing& thing) {
    const Table& t = table();
    std::uint32_t bits = 0;
    for (const std::size_t g : t.groups_of_role[static_cast<std::size_t>(role)]) {
        if (in_group(t.groups[g], role, thing)) bits |= std::uint32_t{1} << g;
    }
    return bits;
}

std::uint32_t listen_of(Role role, const Thing& thing, bool infected) {
    const Table& t = table();
    std::uint32_t bits = 0;
    for (const Row& row : t.rows[at(thing.family(), role)]) {
        if (listens(row.listener, role, thing, infected)) bits |= row.bit;
    }
    return bits;
}

bool infected(const Thing& thing) {
    const auto* creature = dynamic_cast<const Creature*>(&thing);
    return creature && creature->isVirus();
}

}  // namespace

std::uint32_t body_listen(const Creature& creature) { return listen_of(Role::body, creature, creature.isVirus()); }

void apply_area_bits(Thing& thing) {
    const bool sick = infected(thing);
    for (const auto& child : thing.children()) {
        auto* area = dynamic_cast<engine::Area*>(child.get());
        if (!area) continue;
        const std::optional<Role> role = role_of(area->name());
        if (!role) continue;
        area->set_category(category_of(*role, thing));
        area->set_listen(listen_of(*role, thing, sick));
    }
}

}  // namespace sprout::game
