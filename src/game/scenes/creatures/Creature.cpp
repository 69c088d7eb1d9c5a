/*
 * Runs a creature's life through clips, timers and area events. A new creature plays Spawn and a
 * loaded one starts idle; after that the idle and walk timers hand over to each other, and the
 * physics step moves the creature according to the clip that is playing. Bodies that enter its
 * reach fill target_list, and the attack timer strikes at the front entry. Hits, hunger and
 * infection all lower hp in params, and _death stops the other timers and starts the one that
 * removes the node. _ready must run first, since it fetches the timers used everywhere else.
 */
#include "game/scenes/creatures/Creature.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/Game.hpp"
#include "game/globals/NameTest.hpp"
#include "game/scenes/AreaBits.hpp"
#include "game/scenes/Things.hpp"
#include "game/scenes/hud/HUD.hpp"
#include "game/scenes/creatures/Targeting.hpp"

namespace sprout::game {

namespace {

// The part is tested against the creature's name, so the one Creature_Zombie row serves all three
// zombie kinds. A guru or a samurai fits no row and spawns without a sound.
struct SpawnCue {
    std::string_view part;
    std::string_view cue;
};
constexpr SpawnCue kSpawnCues[] = {
    {"Creature_Human_1", "human"},         {"Creature_Human_2", "human"},      {"Creature_Human_3", "human"},
    {"Creature_Human_Archer", "human"},    {"Creature_Human_Knight", "human"}, {"Creature_Human_Lady", "human_lady"},
    {"Creature_Human_Nun", "human_lady"},  {"Creature_Zombie", "zombie"},
};

// A human is spurred on when one of these leaves its body.
struct Motivation {
    Part leaving;
    double attack, speed;
};
constexpr Motivation kMotivations[] = {
    {Part::Creature_Human_Lady, 0.1, 0.1},
    {Part::Creature_Human_Nun, 0.3, 0.2},
    {Part::Creature_Human_Guru, 3.0, 1.2},
};
// Copies the parts out of kMotivations at compile time, so a row added there is also heard by the
// body. The kinds that are not spurred on are written out by hand, here in kBodyHearing and again
// in _human_motivation.
constexpr auto kSpurrers = [] {
    std::array<Part, std::size(kMotivations)> out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = kMotivations[i].leaving;
    return out;
}();

// What a creature's body acts on (the handlers below and the village's).
constexpr Listener kHuman{Family::Creature, Role::body, Part::Creature_Human};
// These rows have to stay in step with the tests in the MyArea handlers: a reaction added there
// needs a row here that lets the area be heard.
constexpr Hearing kBodyHearing[] = {
    // A human goes in through doors, and keeps near it the buildings zombies batter.
    {kHuman, {.roles = roles_of(Role::gate), .door = true}},
    {kHuman, {.roles = roles_of(Role::body), .one_of = kZombieBuildingList}},
    // Any area of a lady, a nun or a guru that leaves it spurs a human on, unless it is one of them.
    {{Family::Creature, Role::body, Part::Creature_Human,
      {Part::Creature_Human_Lady, Part::Creature_Human_Nun, Part::Creature_Human_Guru}},
     {.one_of = kSpurrers}},
    // A zombie stops at a barricade.
    {{Family::Creature, Role::body, Part::Creature_Zombie},
     {.roles = roles_of(Role::body), .has = Part::Building_Barricade}},
    // An infected body infects every creature but a zombie, by any of its areas.
    {{Family::Creature, Role::body, {}, {}, true}, {.has = Part::Creature, .lacks = {Part::Creature_Zombie}}},
};

constexpr double kHumanSight = 240.0;
constexpr double kFallSpeed = 60.0;
constexpr double kLiftSpeed = 60.0;
// Stamina limits. At 80 or more a creature heals, at 10 or less it loses hp, and in between hp
// stays as it is; zombies are exempt from both. Below 50 a creature is hungry enough to attack.
constexpr double kHungry = 50.0;
constexpr double kWellFed = 80.0;
constexpr double kStarving = 10.0;

Thing* owner_of(engine::Area& area) { return as_thing(area.owner()); }

}  // namespace

// The timers, their handlers and random_ must be ready before _spawn or _idle is called, because
// _idle draws a random time and starts idle_timer_ at once. _spawn starts no timer: the end of its
// clip leads to _idle.
void Creature::_ready() {
    Thing::_ready();
    idle_timer_ = timer("IdleTimer");
    walk_timer_ = timer("WalkTimer");
    direction_timer_ = timer("DirectionTimer");
    death_timer_ = timer("DeathTimer");
    lifespan_timer_ = timer("LifespanTimer");
    attack_timer_ = timer("AttackTimer");

    random_ = game().seeds.make_random();
    const engine::NodeId me = id();
    idle_timer_->timeout.connect(me, [this] { _on_IdleTimer_timeout(); });
    walk_timer_->timeout.connect(me, [this] { _on_WalkTimer_timeout(); });
    direction_timer_->timeout.connect(me, [this] { _on_DirectionTimer_timeout(); });
    death_timer_->timeout.connect(me, [this] { remove_at_frame_end(); });
    lifespan_timer_->timeout.connect(me, [this] { _on_LifespanTimer_timeout(); });
    attack_timer_->timeout.connect(me, [this] { _on_AttackTimer_timeout(); });
    if (engine::Area* reach = area("AttackArea")) {
        reach->area_entered.connect(me, [this](engine::Area& a) { _on_AttackArea_area_entered(a); });
        reach->area_exited.connect(me, [this](engine::Area& a) { _on_AttackArea_area_exited(a); });
    }
    if (engine::Area* body = area("MyArea")) {
        body->area_entered.connect(me, [this](engine::Area& a) { _on_MyArea_area_entered(a); });
        body->area_exited.connect(me, [this](engine::Area& a) { _on_MyArea_area_exited(a); });
    }

    tint_by_datetime();
    if (!isLoad) {
        _spawn();
    } else {
        _idle();
    }
    _start_LifespanTimer();
    _start_AttackTimer();
    set_physics_processing(true);
}

void Creature::_spawn() {
    play("Spawn");
    for (const SpawnCue& row : kSpawnCues) {
        if (is(row.part)) game().global.output_sound(row.cue);
    }
}

void Creature::_start_LifespanTimer() { lifespan_timer_->start(1.0); }

// The offset is drawn once per creature, so creatures of one kind fall out of step. A span of 2
// becomes 1.8 to 2.4 seconds.
void Creature::_start_AttackTimer() {
    const double u = random_.randf_range(-0.2, 0.4);
    attack_timer_->start(params.get(Stat::attack_span) + u);
}

// A flier keeps the Walk clip while idle, because the physics step moves it only under that clip
// and lets it fall when no clip plays.
void Creature::_idle() {
    stop_clip();
    play(is_flier() ? "Walk" : "Idle");
    idle_timer_->start(static_cast<double>(random_.randi_range(0, 5)));
}

void Creature::_walk() {
    stop_clip();
    play("Walk");
    if (is_human()) {
        // Walk toward a zombie picked at random, if one is near enough.
        const auto& zombies = game().world.things->named(Layer::Creatures, Part::Creature_Zombie);
        if (!zombies.empty()) {
            // Both ends of the range can be drawn, so the top is the size less one. With an empty
            // list that would be -1, which the test above rules out.
            const auto pick = random_.randi_range(0, static_cast<std::int64_t>(zombies.size()) - 1);
            const engine::Node* zombie = zombies[static_cast<std::size_t>(pick)];
            _set_direction_by_enemy(as_thing(zombie));
        } else {
            _set_random_direction();
        }
    } else if (is_zombie()) {
        _set_zombie_direction();
    } else {
        _set_random_direction();
    }
    // The direction timer matters only if it is shorter than the walk: 4 against 9 turns the
    // creature on its way, while 12 against 9 is stopped before it fires.
    walk_timer_->start(static_cast<double>(random_.randi_range(0, 10)));
    direction_timer_->start(static_cast<double>(random_.randi_range(3, 14)));
}

// Until direction is set, the Walk branch of the physics step leaves velocity as it is, so a new
// flier hovers in place during its first idle spell.
void Creature::_set_direction(Direction d) {
    direction = d;
    if (engine::Sprite* s = sprite()) s->flip_h = d == Direction::right;
}

void Creature::_set_random_direction() {
    _set_direction(random_.randi_range(0, 1) == 0 ? Direction::left : Direction::right);
}

// Only humans have limited sight. With the enemy 241 units away a human turns at random, while a
// zombie heads for it at any distance.
void Creature::_set_direction_by_enemy(const Thing* enemy) {
    if (!enemy) {
        _set_random_direction();
        return;
    }
    const double dx = enemy->position.x - position.x;
    if (is_human() && std::fabs(dx) > kHumanSight) {
        _set_random_direction();
        return;
    }
    _set_direction(dx < 0 ? Direction::left : Direction::right);
}

void Creature::_set_zombie_direction() {
    const engine::Node* human = GlobalUtils::get_node_from_name(*game().world.creatures, "Creature_Human");
    _set_direction_by_enemy(as_thing(human));
}

// Up or down is drawn afresh on each step, so a flier flutters instead of climbing steadily. At
// speed 3 and a dt of 0.02 the step is 5 * 3 * 0.02 = 0.3 units.
void Creature::_set_random_y_for_fly(double dt) {
    const double step = 5.0 * params.get(Stat::speed) * dt;
    velocity.y = random_.randi_range(0, 1) == 0 ? step : -step;
}

// velocity holds the move for one step, not a rate: dt is already multiplied in, so it is added to
// position as it stands.
void Creature::_physics_process(double dt) {
    const std::string_view playing = clip();
    if (playing == "Walk") {
        if (direction) {
            velocity.x = (*direction == Direction::left ? -1.0 : 1.0) * params.get(Stat::speed) * dt;
            if (is_flier()) _set_random_y_for_fly(dt);
        }
        // Comes after the direction has been applied, so the barricade wins. The zombie keeps its
        // Walk clip and its facing.
        if (is_zombie() && isBarricade) velocity.x = 0.0;
        position += velocity;
    }
    // Just y is set here, so x keeps the value of the last walk and a falling flier goes on
    // drifting sideways.
    if (is_flier() && playing.empty()) {
        velocity.y = kFallSpeed * dt;
        position += velocity;
    }
    if (isUfo) {
        velocity = {0.0, -kLiftSpeed * dt};
        position += velocity;
    }
    leave_world_at_bounds();
}

// Reaching a limit on either axis is enough. The node goes without _death, so there is no Death
// clip and no two-second wait.
void Creature::leave_world_at_bounds() {
    const engine::Vec2 lo = game().world.CreatureMinPos->position;
    const engine::Vec2 hi = game().world.CreatureMaxPos->position;
    if (position.x <= lo.x || position.x >= hi.x || position.y <= lo.y || position.y >= hi.y) remove_at_frame_end();
}

void Creature::die_if(bool condition) {
    if (condition) _death();
}

// One tick takes 1 from both lifespan and stamina, so a butterfly that starts with a lifespan of
// 60 dies on tick 60 at the latest. Several of the tests below can hold in the same tick; _death
// acts on the first and ignores the rest.
void Creature::_on_LifespanTimer_timeout() {
    tint_by_datetime();
    params.add(Stat::lifespan, -1.0);
    die_if(params.get(Stat::lifespan) <= 0.0);
    params.add(Stat::stamina, -1.0);
    if (!is_zombie()) {
        const double stamina = params.get(Stat::stamina);
        if (stamina >= kWellFed) {
            params.add(Stat::hp, 1.0);
            if (params.get(Stat::hp) >= max_hp) params.set(Stat::hp, max_hp);
        } else if (stamina <= kStarving) {
            params.add(Stat::hp, -1.0);
            die_if(params.get(Stat::hp) <= 0.0);
        }
    }
    if (is_zombie()) {
        // Both ends count, and hp plays no part: the first tick that finds the clock in this range
        // kills the zombie.
        const double t = game().data.datetime();
        die_if(t >= 320.0 && t <= 1000.0);
    }
}

// Called when the idle, walk or direction timer fires, so the loss follows how often the creature
// changes what it does. From 22 hp, four calls leave 2 and the fifth kills.
void Creature::_virus() {
    if (!virus_) return;
    params.add(Stat::hp, -5.0);
    die_if(params.get(Stat::hp) <= 0.0);
}

void Creature::_on_IdleTimer_timeout() {
    idle_timer_->stop();
    _walk();
    _virus();
}

void Creature::_on_WalkTimer_timeout() {
    walk_timer_->stop();
    // Without this the direction timer could still fire and turn a creature that is already
    // idling.
    direction_timer_->stop();
    _idle();
    _virus();
}

// Only zombies keep up the chase here. A human that set off toward a zombie turns at random from
// now on.
void Creature::_on_DirectionTimer_timeout() {
    if (is_zombie()) {
        _set_zombie_direction();
    } else {
        _set_random_direction();
    }
    _virus();
}

void Creature::_on_AttackTimer_timeout() {
    if (is(Part::Creature_Human_Archer)) {
        _attack_with_missile();
        return;
    }
    _attack();
}

// A zombie walks straight on after a hit, while others pause in idle first. Death has no branch,
// so the end of that clip does not put a dead creature back into idle.
void Creature::_on_clip_finished(std::string_view finished) {
    if (finished == "Spawn" || finished == "Attack") {
        _idle();
        return;
    }
    if (finished == "Damage") {
        if (is_zombie()) {
            _walk();
        } else {
            _idle();
        }
    }
}

void Creature::_damage() {
    if (isDead) return;
    stop_clip();
    play("Damage");
}

// Setting isDead first makes repeated calls do nothing, so the removal timer is started once. With
// the other timers stopped, the body neither ages nor strikes during its last two seconds.
void Creature::_death() {
    if (isDead) return;
    isDead = true;
    play("Death");
    idle_timer_->stop();
    walk_timer_->stop();
    direction_timer_->stop();
    lifespan_timer_->stop();
    attack_timer_->stop();
    death_timer_->start(2.0);
}

bool Creature::collects(const Thing& owner) const {
    return targeting_allows(parts(), owner.parts());
}

// Only body areas count, so a gate or another creature's reach does not make its owner a target.
void Creature::_on_AttackArea_area_entered(engine::Area& other) {
    if (!name_has(other.name(), "MyArea")) return;
    Thing* owner = owner_of(other);
    if (!owner || owner->is(Part::Special)) return;
    if (!collects(*owner)) return;
    target_list.emplace_back(owner);
    area_census::act();
}

void Creature::_on_AttackArea_area_exited(engine::Area& other) {
    if (!name_has(other.name(), "MyArea")) return;
    const Thing* owner = owner_of(other);
    if (!owner) return;
    // The area may belong to something that was never collected, so the size is compared to tell
    // whether an entry was really removed.
    const std::size_t held = target_list.size();
    _remove_from_target_list(*owner);
    if (target_list.size() != held) area_census::act();
}

// Compares names and erases the first match only. Entries whose thing is gone are skipped here;
// _attack drops them once they come to the front.
void Creature::_remove_from_target_list(const Thing& thing) {
    const auto it = std::find_if(target_list.begin(), target_list.end(), [&](const engine::NodeRef<Thing>& t) {
        const Thing* entry = t.get();
        return entry && entry->same_name(thing);
    });
    if (it != target_list.end()) target_list.erase(it);
}

// Works on the front entry alone, so later targets wait until it dies or leaves. Dropping an entry
// that is gone uses up the whole attack tick.
void Creature::_attack() {
    if (target_list.empty()) return;
    Thing* target = target_list.front().get();
    if (!target) {
        target_list.erase(target_list.begin());
        return;
    }
    if (target->is(Part::Creature) || target->is(Part::Nature)) {
        // At 50 or more a creature is too well fed to attack; a samurai ignores hunger.
        if (!is(Part::Creature_Samurai) && params.get(Stat::stamina) >= kHungry) return;
        stop_clip();
        play("Attack");
        const double attack = params.get(Stat::attack);
        target->params.add(Stat::hp, -attack);
        // The lost stamina can make the victim hungry enough to fight: three wolf bites of 24 take
        // a human from 100 to 28, below the limit of 50.
        if (target->is(Part::Creature)) target->params.add(Stat::stamina, -attack);
        target->_damage();
        if (target->params.get(Stat::hp) <= 0.0) {
            target->_death();
            // Removed now and not when its area leaves, so this attacker's next tick does not
            // strike the dying body again.
            _remove_from_target_list(*target);
            params.set(Stat::stamina, max_stamina);
        }
        return;
    }
    // Hunger is tested only in the branch above, so a well-fed human still builds and a zombie
    // still batters buildings.
    if (is_human() && target->is(Part::Building_UnderConstruction)) {
        _build(*target);
        return;
    }
    if (is_zombie() && in_zombie_building_list(target->parts())) {
        stop_clip();
        play("Attack");
        target->params.add(Stat::hp, -params.get(Stat::attack));
        target->_damage();
        if (target->params.get(Stat::hp) <= 0.0) {
            target->_death();
            _remove_from_target_list(*target);
        }
    }
}

void Creature::_on_MyArea_area_entered(engine::Area& other) {
    Thing* owner = owner_of(other);
    // A creature's own reach overlaps its own body, so areas of the same name are dropped first.
    if (!owner || owner->name() == name()) return;
    if (is_human()) _on_building_entered(other);
    if (virus_ && owner->is(Part::Creature) && !owner->is(Part::Creature_Zombie)) {
        if (auto* victim = as<Creature>(owner)) {
            victim->set_virus(true);
            area_census::act();
        }
    }
    if (is_zombie() && name_has(other.name(), "MyArea") && owner->is(Part::Building_Barricade)) {
        isBarricade = true;
        area_census::act();
    }
}

void Creature::_on_MyArea_area_exited(engine::Area& other) {
    const Thing* owner = owner_of(other);
    if (!owner) return;
    if (is_human()) {
        _on_building_exited(other);
        _human_motivation(*owner);
    }
    if (is_zombie() && name_has(other.name(), "MyArea") && owner->is(Part::Building_Barricade)) {
        isBarricade = false;
        area_census::act();
    }
}

// The flag is set before body_listen is called, because an infected body hears more areas than a
// healthy one.
void Creature::set_virus(bool on) {
    virus_ = on;
    if (engine::Area* body = area("MyArea")) body->set_listen(body_listen(*this));
}

// The gains stay and add up. A human with attack 12 and speed 11 has 15 and 12.2 after a guru
// leaves, then 15.3 and 12.4 after a nun.
void Creature::_human_motivation(const Thing& leaving) {
    if (!is_human() || is(Part::Creature_Human_Lady) || is(Part::Creature_Human_Nun) || is(Part::Creature_Human_Guru)) {
        return;
    }
    for (const Motivation& m : kMotivations) {
        if (!leaving.is(m.leaving)) continue;
        params.add(Stat::attack, m.attack);
        params.add(Stat::speed, m.speed);
        area_census::act();
    }
}

std::span<const Hearing> creature_hearing() { return kBodyHearing; }

}  // namespace sprout::game
