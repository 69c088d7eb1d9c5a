/*
 * Compiles the families' hearing rows into one table of masks and gives a thing's areas their
 * category and listen bits from it. Both sides take their bits from the same group numbering, so a
 * listen bit equals the category bit of the areas its row acts on. apply_area_bits sets both for
 * the areas a thing holds as children; body_listen works out a creature's body alone, from its
 * present infection.
 */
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

// A row's name tests as masks of a PartSet: every part of `all`, none of
// `none`, and one of `any` when it is not empty.
struct Parts {
    std::uint64_t all = 0, none = 0, any = 0;

    static Parts of(const std::optional<Part>& has, const std::array<std::optional<Part>, 3>& lacks,
                    std::span<const Part> one_of = {}) {
        Parts p;
        if (has) p.all = PartSet::mask_of(*has);
        for (const std::optional<Part>& part : lacks) {
            if (part) p.none |= PartSet::mask_of(*part);
        }
        for (Part part : one_of) p.any |= PartSet::mask_of(part);
        return p;
    }
    // An empty `any` asks for nothing. With all = 001, none = 100 and any = 010, parts 011 pass,
    // 001 fail for want of `any`, and 111 fail on `none`.
    bool held_by(std::uint64_t parts) const {
        return (parts & all) == all && !(parts & none) && (!any || (parts & any));
    }
};

struct Group {
    Parts parts;
    bool door;
    std::uint32_t bit;
};
struct Row {
    Parts parts;
    bool infected;
    std::uint32_t bit;
};

// Every row of every family, and the group each row's bit stands for:
// rows that act on the same group share its bit. An area of a role looks
// only at the groups of that role and the rows of its family and role.
constexpr std::size_t kRoles = static_cast<std::size_t>(Role::ground) + 1;
// Both counts are the last enumerator plus one, so a role added after ground or a family added
// after Effect would index past the table's arrays.
constexpr std::size_t kFamilies = static_cast<std::size_t>(Family::Effect) + 1;
struct Table {
    std::array<std::vector<Group>, kRoles> groups;
    std::array<std::vector<Row>, kRoles * kFamilies> rows;  // by family and role
};

// One run of six roles for each family: family 2 with Role::gate gives 2 * 6 + 2 = 14.
std::size_t at(Family family, Role role) {
    return static_cast<std::size_t>(family) * kRoles + static_cast<std::size_t>(role);
}

const Table& table() {
    // Built on the first call and kept; the families' rows are not read again after that.
    static const Table built = [] {
        // Seeding the list puts the ground at index 0, and so at bit 1 << 0, which kGround
        // promises, whatever rows follow.
        std::vector<Heard> heard{Heard{.roles = roles_of(Role::ground)}};  // area_bits::kGround
        Table t;
        for (const auto family : {targeting_hearing(), creature_hearing(), special_hearing(), missile_hearing()}) {
            for (const Hearing& row : family) {
                // A group's index is its bit, so rows with equal groups must find the same entry.
                // Heard compares `one_of` by address and size: the same parts listed in two arrays
                // make two groups and use two bits.
                std::size_t g = 0;
                while (g < heard.size() && !(heard[g] == row.heard)) ++g;
                if (g == heard.size()) heard.push_back(row.heard);
                const Listener& l = row.listener;
                t.rows[at(l.family, l.role)].push_back({Parts::of(l.has, l.lacks), l.infected, std::uint32_t{1} << g});
            }
        }
        assert(heard.size() <= 32 && "more groups than the overlap pass has category bits");
        for (std::size_t g = 0; g < heard.size(); ++g) {
            const Group group{Parts::of(heard[g].has, heard[g].lacks, heard[g].one_of), heard[g].door,
                              std::uint32_t{1} << g};
            // A group of several roles is copied into the list of each, so category_of needs to
            // walk only one list.
            for (std::size_t r = 0; r < kRoles; ++r) {
                if (heard[g].roles & roles_of(static_cast<Role>(r))) t.groups[r].push_back(group);
            }
        }
        return t;
    }();
    return built;
}

std::uint32_t category_of(Role role, const Thing& thing) {
    const std::uint64_t parts = thing.parts().mask();
    const bool door = thing.kind().has_door();
    std::uint32_t bits = 0;
    for (const Group& g : table().groups[static_cast<std::size_t>(role)]) {
        if (g.parts.held_by(parts) && (!g.door || door)) bits |= g.bit;
    }
    return bits;
}

std::uint32_t listen_of(Role role, const Thing& thing, bool infected) {
    const std::uint64_t parts = thing.parts().mask();
    std::uint32_t bits = 0;
    for (const Row& row : table().rows[at(thing.family(), role)]) {
        if (row.parts.held_by(parts) && (!row.infected || infected)) bits |= row.bit;
    }
    return bits;
}

bool infected(const Thing& thing) {
    const auto* creature = as<Creature>(&thing);
    return creature && creature->isVirus();
}

}  // namespace

// Infection changes what is listened for, not the category, since category_of never asks about it.
std::uint32_t body_listen(const Creature& creature) { return listen_of(Role::body, creature, creature.isVirus()); }

void apply_area_bits(Thing& thing) {
    const bool sick = infected(thing);
    for (const auto& child : thing.children()) {
        auto* area = dynamic_cast<engine::Area*>(child.get());
        if (!area) continue;
        const std::optional<Role> role = role_of(area->name());
        // An area whose name is not in kAreaNames keeps the bits it already has.
        if (!role) continue;
        area->set_category(category_of(*role, thing));
        area->set_listen(listen_of(*role, thing, sick));
    }
}

}  // namespace sprout::game
