// The world fingerprint the golden traces and the replay check compare: a
// change a player could see on one enemy moves the enemies column and no
// other, so a trace names the group where a run first goes another way.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <utility>

#include "core/assets/asset_tables.h"
#include "core/effects/effect.h"
#include "core/geometry/terrain.h"
#include "core/settings/input.h"
#include "core/settings/options.h"
#include "core/sound/music.h"
#include "core/sound/sound_effects.h"
#include "core/stage/message_window.h"
#include "core/stage/staff_roll_state.h"
#include "core/stage/stage_event.h"
#include "core/stage/stage_state.h"
#include "core/world/aux_object.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "core/world/enemy_part.h"
#include "core/world/heavy_projectile.h"
#include "core/world/player_shots.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "enemies/driver/enemy_update.h"
#include "support/empty_map.h"
#include "support/game_state.h"
#include "support/stage_run.h"
#include "tools/golden_trace/frame_digest.h"

namespace {

// One live walker in slot 200 of an otherwise empty world.
void place_one_enemy()
{
    reset_game_state();
    Enemy& e = enemy_table[200];
    e.kind = 5;
    e.state = enemy_live;
    e.x = 300;
    e.y = 120;
    e.angle = 256;
    e.facing = 255;
    e.frame = 2;
    e.hp = 40;
    // a reset leaves the target point where the record stood, which an
    // earlier test may have moved
    e.target_x = e.x;
    e.target_y = e.y;
}

}  // namespace

TEST(FrameDigest, EachFieldShownOfAnEnemyMovesTheEnemiesColumnAlone)
{
    struct Case {
        const char* field;
        std::function<void(Enemy&)> change;
    };
    const Case cases[] = {
        {"x", [](Enemy& e) { e.x += 1; }},
        {"y", [](Enemy& e) { e.y -= 1; }},
        {"angle", [](Enemy& e) { e.angle = 257; }},
        {"facing", [](Enemy& e) { e.facing = 0; }},
        // a picture that stops turning while the body stands still
        {"frame", [](Enemy& e) { e.frame = 3; }},
        {"hp", [](Enemy& e) { e.hp = 39; }},
        {"state_timer", [](Enemy& e) { e.state_timer = 1; }},
    };
    for (const Case& c : cases) {
        place_one_enemy();
        FrameDigest before = digest_world();
        ASSERT_EQ(before.live[group_enemies], 1) << c.field;
        c.change(enemy_table[200]);
        FrameDigest after = digest_world();
        EXPECT_NE(after.value[group_enemies], before.value[group_enemies]) << c.field;
        EXPECT_EQ(after.live[group_enemies], 1) << c.field;
        for (int g = 0; g < digest_group_count; ++g) {
            if (g == group_enemies) continue;
            EXPECT_EQ(after.value[g], before.value[g]) << c.field << " moved " << digest_group_names[g];
        }
    }
}

// The same world twice is the same fingerprint: nothing unset or left over
// from an earlier frame reaches it.
TEST(FrameDigest, TheSameWorldGivesTheSameLine)
{
    place_one_enemy();
    std::string first = format_digest(7, digest_world());
    place_one_enemy();
    EXPECT_EQ(format_digest(7, digest_world()), first);
    EXPECT_EQ(first.rfind("7 ", 0), 0u) << first;
}

// Every field a record carries from one frame to the next is in the digest:
// for each family a table of its fields, each changed element by element on
// a live record, must move the family's column (and no other). A field added
// to a record and left out of its table fails the count check below, so the
// table, and with it the digest, cannot fall behind the record.
namespace {

// A value that converts to any field's type: a record takes as many of them
// in a brace list as it has fields, each element of a plain array counted
// (std::array and a nested record take one).
struct AnyValue {
    template <class T>
    operator T() const;
};
template <size_t>
using any_value_at = AnyValue;

template <class T, size_t... I>
constexpr bool takes_values(std::index_sequence<I...>)
{
    return requires { T{any_value_at<I>{}...}; };
}

template <class T, size_t N = 0>
constexpr int brace_values()
{
    if constexpr (takes_values<T>(std::make_index_sequence<N + 1>{}))
        return brace_values<T, N + 1>();
    else
        return static_cast<int>(N);
}

// A field's elements (what the table changes one at a time) and the values
// it takes in a brace list (what the count check adds up).
template <class F>
struct Shape {
    static constexpr int elements = 1;
    static constexpr int values = 1;
};
template <class T, size_t N>
struct Shape<T[N]> {
    static constexpr int elements = static_cast<int>(N) * Shape<T>::elements;
    static constexpr int values = static_cast<int>(N) * Shape<T>::values;
};
template <class T, size_t N>
struct Shape<std::array<T, N>> {
    static constexpr int elements = static_cast<int>(N) * Shape<T>::elements;
    static constexpr int values = 1;
};

template <class F>
    requires(std::is_arithmetic_v<F> || std::is_pointer_v<F>)
F& element_of(F& field, int)
{
    return field;
}
template <class T, size_t N>
auto& element_of(T (&field)[N], int i)
{
    return element_of(field[i / Shape<T>::elements], i % Shape<T>::elements);
}
template <class T, size_t N>
auto& element_of(std::array<T, N>& field, int i)
{
    return element_of(field[static_cast<size_t>(i / Shape<T>::elements)], i % Shape<T>::elements);
}

// Another value of the field's type: a number one up, a link to another record.
template <class F>
    requires std::is_arithmetic_v<F>
void bump(F& value)
{
    value = static_cast<F>(value + 1);
}
template <class R, size_t N>
void link_elsewhere(R*& link, R (&table)[N])
{
    link = link == &table[7] ? &table[8] : &table[7];
}
void bump(Enemy*& link) { link_elsewhere(link, enemy_table); }
void bump(EnemyPart*& link) { link_elsewhere(link, enemy_part_table); }
void bump(EnemyBullet*& link) { link_elsewhere(link, enemy_bullet_table); }

template <class R>
struct CarriedField {
    const char* name;
    int elements;
    int values;   // the shot table's rows: bytes
    void (*change)(R&, int element);
};

#define CARRIED(R, f)                                                                                              \
    CarriedField<R> { #f, Shape<decltype(R::f)>::elements, Shape<decltype(R::f)>::values,                         \
                      [](R& r, int i) { bump(element_of(r.f, i)); } }

// The shot table keeps a field per slot in arrays; a row here is one slot's
// part of a field, and the count check adds up the arrays' bytes.
constexpr int shot_slot = 120;
#define SHOT_CARRIED(f)                                                                                            \
    CarriedField<PlayerShotTable> {                                                                                \
        #f, Shape<std::remove_extent_t<decltype(PlayerShotTable::f)>>::elements,                                   \
            static_cast<int>(sizeof(PlayerShotTable::f)),                                                          \
            [](PlayerShotTable& t, int i) { bump(element_of(t.f[shot_slot], i)); }                                 \
    }

template <class R>
int values_of(std::span<const CarriedField<R>> table)
{
    int n = 0;
    for (const CarriedField<R>& c : table) n += c.values;
    return n;
}

// Changes each element of each field of the record in turn, puts it back,
// and expects the column to move (score_column for a field named score).
template <class R>
void expect_each_change_seen(R& record, std::span<const CarriedField<R>> table, DigestGroup column,
                             const char* family, DigestGroup score_column)
{
    auto kept = std::make_unique<R>(record);
    FrameDigest before = digest_world();
    for (const CarriedField<R>& c : table) {
        DigestGroup moved = std::string(c.name) == "score" ? score_column : column;
        for (int i = 0; i < c.elements; ++i) {
            c.change(record, i);
            FrameDigest after = digest_world();
            EXPECT_NE(after.value[moved], before.value[moved]) << family << "." << c.name << " element " << i;
            for (int g = 0; g < digest_group_count; ++g) {
                if (g == moved) continue;
                EXPECT_EQ(after.value[g], before.value[g])
                    << family << "." << c.name << " element " << i << " moved " << digest_group_names[g];
            }
            record = *kept;
        }
    }
}
template <class R>
void expect_each_change_seen(R& record, std::span<const CarriedField<R>> table, DigestGroup column,
                             const char* family)
{
    expect_each_change_seen(record, table, column, family, column);
}

const CarriedField<Enemy> enemy_fields[] = {
    CARRIED(Enemy, parent), CARRIED(Enemy, depth), CARRIED(Enemy, prev_x), CARRIED(Enemy, prev_y),
    CARRIED(Enemy, x), CARRIED(Enemy, y), CARRIED(Enemy, anchor_x), CARRIED(Enemy, anchor_y),
    CARRIED(Enemy, vx), CARRIED(Enemy, vy), CARRIED(Enemy, speed), CARRIED(Enemy, homing_circle),
    CARRIED(Enemy, hit_y_offset), CARRIED(Enemy, airborne), CARRIED(Enemy, walker_word),
    CARRIED(Enemy, was_airborne), CARRIED(Enemy, landing_pause), CARRIED(Enemy, walker_flags),
    CARRIED(Enemy, riding_enemy), CARRIED(Enemy, hit_radius), CARRIED(Enemy, hit_x), CARRIED(Enemy, hit_y),
    CARRIED(Enemy, box_half_width), CARRIED(Enemy, box_top), CARRIED(Enemy, box_bottom), CARRIED(Enemy, solid),
    CARRIED(Enemy, state), CARRIED(Enemy, state_timer), CARRIED(Enemy, counter), CARRIED(Enemy, hp),
    CARRIED(Enemy, hp_max), CARRIED(Enemy, cell_column), CARRIED(Enemy, cell_row), CARRIED(Enemy, spawn_flag),
    CARRIED(Enemy, appear_phase), CARRIED(Enemy, score_value), CARRIED(Enemy, kind), CARRIED(Enemy, heading),
    CARRIED(Enemy, angle), CARRIED(Enemy, heading_copy), CARRIED(Enemy, frame), CARRIED(Enemy, facing),
    CARRIED(Enemy, facing_target), CARRIED(Enemy, draw_variant), CARRIED(Enemy, brightness),
    CARRIED(Enemy, work_d4), CARRIED(Enemy, phase), CARRIED(Enemy, direction), CARRIED(Enemy, work_d5),
    CARRIED(Enemy, walker_count), CARRIED(Enemy, spawn_value), CARRIED(Enemy, work_i0), CARRIED(Enemy, work_i1),
    CARRIED(Enemy, work_i2), CARRIED(Enemy, work_d0), CARRIED(Enemy, work_d1), CARRIED(Enemy, work_d2),
    CARRIED(Enemy, work_d3), CARRIED(Enemy, collision_class), CARRIED(Enemy, contact_damage),
    CARRIED(Enemy, rough_radius), CARRIED(Enemy, margin_x), CARRIED(Enemy, margin_y), CARRIED(Enemy, awake),
    CARRIED(Enemy, leave_off_screen), CARRIED(Enemy, respawn_delay), CARRIED(Enemy, flash), CARRIED(Enemy, burn),
    CARRIED(Enemy, burn_glow), CARRIED(Enemy, shot_group_guard), CARRIED(Enemy, blend_mode),
    CARRIED(Enemy, blend_value), CARRIED(Enemy, scale), CARRIED(Enemy, target_x), CARRIED(Enemy, target_y),
    CARRIED(Enemy, counted_boss), CARRIED(Enemy, contact_cooldown), CARRIED(Enemy, knock_angle),
    CARRIED(Enemy, part_count_1), CARRIED(Enemy, part_count_2), CARRIED(Enemy, part_list_1),
    CARRIED(Enemy, part_list_2), CARRIED(Enemy, slot), CARRIED(Enemy, solid_index), CARRIED(Enemy, wipe_flag),
    CARRIED(Enemy, liquid_damage), CARRIED(Enemy, far_parts),
};

const CarriedField<EnemyPart> part_fields[] = {
    CARRIED(EnemyPart, owner), CARRIED(EnemyPart, parent_part), CARRIED(EnemyPart, prev_x),
    CARRIED(EnemyPart, prev_y), CARRIED(EnemyPart, x), CARRIED(EnemyPart, y), CARRIED(EnemyPart, offset_x),
    CARRIED(EnemyPart, offset_y), CARRIED(EnemyPart, hit_offset_y), CARRIED(EnemyPart, recoil),
    CARRIED(EnemyPart, hit_radius), CARRIED(EnemyPart, hit_x), CARRIED(EnemyPart, hit_y), CARRIED(EnemyPart, state),
    CARRIED(EnemyPart, collidable), CARRIED(EnemyPart, list_index), CARRIED(EnemyPart, owner_slot),
    CARRIED(EnemyPart, age), CARRIED(EnemyPart, countdown), CARRIED(EnemyPart, hp), CARRIED(EnemyPart, hp_max),
    CARRIED(EnemyPart, score_value), CARRIED(EnemyPart, kind), CARRIED(EnemyPart, base_angle),
    CARRIED(EnemyPart, angle), CARRIED(EnemyPart, pose_angle), CARRIED(EnemyPart, lift),
    CARRIED(EnemyPart, blend_mode), CARRIED(EnemyPart, blend_value), CARRIED(EnemyPart, scale_percent),
    CARRIED(EnemyPart, frame), CARRIED(EnemyPart, facing), CARRIED(EnemyPart, draw_while_turning),
    CARRIED(EnemyPart, behind_when_left), CARRIED(EnemyPart, behind_when_right), CARRIED(EnemyPart, brightness),
    CARRIED(EnemyPart, back_brightness), CARRIED(EnemyPart, reach), CARRIED(EnemyPart, phase),
    CARRIED(EnemyPart, interval), CARRIED(EnemyPart, counter), CARRIED(EnemyPart, work_i),
    CARRIED(EnemyPart, work_d), CARRIED(EnemyPart, collision_class), CARRIED(EnemyPart, damage_mode),
    CARRIED(EnemyPart, seekable), CARRIED(EnemyPart, contact_damage), CARRIED(EnemyPart, rough_radius),
    CARRIED(EnemyPart, hit_flash), CARRIED(EnemyPart, burn), CARRIED(EnemyPart, burn_scale),
    CARRIED(EnemyPart, burn_glow), CARRIED(EnemyPart, lifting), CARRIED(EnemyPart, beam_on),
};

const CarriedField<EnemyBullet> bullet_fields[] = {
    CARRIED(EnemyBullet, slot), CARRIED(EnemyBullet, source), CARRIED(EnemyBullet, parent),
    CARRIED(EnemyBullet, x), CARRIED(EnemyBullet, y), CARRIED(EnemyBullet, vx), CARRIED(EnemyBullet, vy),
    CARRIED(EnemyBullet, hit_radius), CARRIED(EnemyBullet, hit_x), CARRIED(EnemyBullet, hit_y),
    CARRIED(EnemyBullet, state), CARRIED(EnemyBullet, frame_counter), CARRIED(EnemyBullet, kind),
    CARRIED(EnemyBullet, angle), CARRIED(EnemyBullet, picture_angle), CARRIED(EnemyBullet, anim_frame),
    CARRIED(EnemyBullet, speed), CARRIED(EnemyBullet, spawn_speed), CARRIED(EnemyBullet, param),
    CARRIED(EnemyBullet, anim_interval), CARRIED(EnemyBullet, sub_param), CARRIED(EnemyBullet, spawn_value),
    CARRIED(EnemyBullet, work1), CARRIED(EnemyBullet, work2), CARRIED(EnemyBullet, blend_mode),
    CARRIED(EnemyBullet, blend_value), CARRIED(EnemyBullet, damage), CARRIED(EnemyBullet, pierce_damage),
    CARRIED(EnemyBullet, scale), CARRIED(EnemyBullet, terrain_mode), CARRIED(EnemyBullet, collision_size),
    CARRIED(EnemyBullet, harmful), CARRIED(EnemyBullet, cull_margin), CARRIED(EnemyBullet, view_margin),
    CARRIED(EnemyBullet, beam_mode), CARRIED(EnemyBullet, length), CARRIED(EnemyBullet, beam_offset),
    CARRIED(EnemyBullet, target_x), CARRIED(EnemyBullet, target_y), CARRIED(EnemyBullet, beam_picture),
    CARRIED(EnemyBullet, beam_half_width), CARRIED(EnemyBullet, spawn_x), CARRIED(EnemyBullet, spawn_y),
    CARRIED(EnemyBullet, spawn_angle), CARRIED(EnemyBullet, age), CARRIED(EnemyBullet, work_b0),
};

const CarriedField<HeavyProjectile> projectile_fields[] = {
    CARRIED(HeavyProjectile, x), CARRIED(HeavyProjectile, y), CARRIED(HeavyProjectile, vx),
    CARRIED(HeavyProjectile, vy), CARRIED(HeavyProjectile, hit_radius), CARRIED(HeavyProjectile, hit_x),
    CARRIED(HeavyProjectile, hit_y), CARRIED(HeavyProjectile, state), CARRIED(HeavyProjectile, frame_counter),
    CARRIED(HeavyProjectile, hp), CARRIED(HeavyProjectile, kind), CARRIED(HeavyProjectile, angle),
    CARRIED(HeavyProjectile, sprite_angle), CARRIED(HeavyProjectile, anim_frame),
    CARRIED(HeavyProjectile, brightness), CARRIED(HeavyProjectile, speed), CARRIED(HeavyProjectile, phase),
    CARRIED(HeavyProjectile, param), CARRIED(HeavyProjectile, counter), CARRIED(HeavyProjectile, work_angle),
    CARRIED(HeavyProjectile, spawn_value), CARRIED(HeavyProjectile, work1), CARRIED(HeavyProjectile, work2),
    CARRIED(HeavyProjectile, collides), CARRIED(HeavyProjectile, collision_size),
    CARRIED(HeavyProjectile, collision_class), CARRIED(HeavyProjectile, damage),
    CARRIED(HeavyProjectile, pierce_damage), CARRIED(HeavyProjectile, cull_margin),
    CARRIED(HeavyProjectile, view_margin), CARRIED(HeavyProjectile, flash), CARRIED(HeavyProjectile, burn),
    CARRIED(HeavyProjectile, burn_scale), CARRIED(HeavyProjectile, burn_glow),
};

const CarriedField<Effect> effect_fields[] = {
    CARRIED(Effect, state), CARRIED(Effect, age), CARRIED(Effect, kind), CARRIED(Effect, frame),
    CARRIED(Effect, phase), CARRIED(Effect, hold), CARRIED(Effect, tick_rate), CARRIED(Effect, work_a),
    CARRIED(Effect, work_b), CARRIED(Effect, work_c), CARRIED(Effect, picture_angle), CARRIED(Effect, direction),
    CARRIED(Effect, x), CARRIED(Effect, y), CARRIED(Effect, speed), CARRIED(Effect, vx), CARRIED(Effect, vy),
    CARRIED(Effect, blend_mode), CARRIED(Effect, blend_value), CARRIED(Effect, scale),
    CARRIED(Effect, deceleration), CARRIED(Effect, decelerating), CARRIED(Effect, view_size),
    CARRIED(Effect, keep_margin),
};

const CarriedField<AuxObject> aux_fields[] = {
    CARRIED(AuxObject, state), CARRIED(AuxObject, counter), CARRIED(AuxObject, kind),
    CARRIED(AuxObject, change_timer), CARRIED(AuxObject, x), CARRIED(AuxObject, y), CARRIED(AuxObject, vy),
    CARRIED(AuxObject, overlay_mode), CARRIED(AuxObject, overlay_frame), CARRIED(AuxObject, overlay_strength),
    CARRIED(AuxObject, overlay_offset_y), CARRIED(AuxObject, cell_column), CARRIED(AuxObject, cell_row),
    CARRIED(AuxObject, box_half_width), CARRIED(AuxObject, box_top), CARRIED(AuxObject, box_bottom),
    CARRIED(AuxObject, falls), CARRIED(AuxObject, ride_slot), CARRIED(AuxObject, pickup_radius),
    CARRIED(AuxObject, margin_x), CARRIED(AuxObject, margin_y),
};

const CarriedField<PlayerShotTable> shot_fields[] = {
    SHOT_CARRIED(state), SHOT_CARRIED(pending_state), SHOT_CARRIED(kind), SHOT_CARRIED(x), SHOT_CARRIED(y),
    SHOT_CARRIED(heading), SHOT_CARRIED(angle), SHOT_CARRIED(damage), SHOT_CARRIED(speed), SHOT_CARRIED(vx),
    SHOT_CARRIED(vy), SHOT_CARRIED(circle_radius), SHOT_CARRIED(circle_offset_x), SHOT_CARRIED(circle_offset_y),
    SHOT_CARRIED(terrain_half_width), SHOT_CARRIED(terrain_half_height), SHOT_CARRIED(circle_multiplier),
    SHOT_CARRIED(view_margin), SHOT_CARRIED(rough_radius), SHOT_CARRIED(counter), SHOT_CARRIED(frame),
    SHOT_CARRIED(blend_mode), SHOT_CARRIED(blend_value), SHOT_CARRIED(scale), SHOT_CARRIED(muzzle_scale),
    SHOT_CARRIED(param_a), SHOT_CARRIED(param_c), SHOT_CARRIED(param_b), SHOT_CARRIED(work_a),
    SHOT_CARRIED(work_b), SHOT_CARRIED(work_c), SHOT_CARRIED(work_d), SHOT_CARRIED(ends_on_hit),
    SHOT_CARRIED(can_hit), SHOT_CARRIED(spawn_x), SHOT_CARRIED(spawn_y), SHOT_CARRIED(spawn_angle),
    SHOT_CARRIED(age), SHOT_CARRIED(vanish_started), SHOT_CARRIED(beam_width), SHOT_CARRIED(beam),
    SHOT_CARRIED(beam_length), SHOT_CARRIED(end_x), SHOT_CARRIED(end_y), SHOT_CARRIED(seek_mode),
    SHOT_CARRIED(seek_x), SHOT_CARRIED(seek_y), SHOT_CARRIED(kill_through), SHOT_CARRIED(block_hp),
    SHOT_CARRIED(glow), SHOT_CARRIED(block_radius), SHOT_CARRIED(block_offset_x), SHOT_CARRIED(mirror),
    SHOT_CARRIED(burn), SHOT_CARRIED(group),
};

const CarriedField<PlayerState> player_fields[] = {
    CARRIED(PlayerState, weapon_type), CARRIED(PlayerState, draw_cull_size), CARRIED(PlayerState, hit_radius),
    CARRIED(PlayerState, hit_offset_x), CARRIED(PlayerState, hit_offset_y), CARRIED(PlayerState, body_half_width),
    CARRIED(PlayerState, body_top), CARRIED(PlayerState, body_bottom), CARRIED(PlayerState, pilot_index),
    CARRIED(PlayerState, player_x), CARRIED(PlayerState, player_y), CARRIED(PlayerState, player_vx),
    CARRIED(PlayerState, player_vy), CARRIED(PlayerState, air_state), CARRIED(PlayerState, robot_energy),
    CARRIED(PlayerState, energy_full_flash), CARRIED(PlayerState, boosting), CARRIED(PlayerState, flame_frame),
    CARRIED(PlayerState, flame_step), CARRIED(PlayerState, ride_slot), CARRIED(PlayerState, body_contact),
    CARRIED(PlayerState, destroyed_timer), CARRIED(PlayerState, facing_angle),
    CARRIED(PlayerState, knockback_speed), CARRIED(PlayerState, knockback_angle),
    CARRIED(PlayerState, wreck_timer), CARRIED(PlayerState, time_limit), CARRIED(PlayerState, wheel_angle),
    CARRIED(PlayerState, flight_pose), CARRIED(PlayerState, wheel_spacing), CARRIED(PlayerState, wheel_offset_y),
    CARRIED(PlayerState, flame_offset_y), CARRIED(PlayerState, body_bounce), CARRIED(PlayerState, body_facing),
    CARRIED(PlayerState, recoil), CARRIED(PlayerState, air_time), CARRIED(PlayerState, landing_bob),
    CARRIED(PlayerState, fire_cooldown), CARRIED(PlayerState, live_omega_count),
    CARRIED(PlayerState, omega_limit), CARRIED(PlayerState, decoy_active), CARRIED(PlayerState, omega_active),
    CARRIED(PlayerState, omega_lock), CARRIED(PlayerState, shot_hold_timer), CARRIED(PlayerState, decoy_x),
    CARRIED(PlayerState, decoy_y), CARRIED(PlayerState, arm_x), CARRIED(PlayerState, arm_y),
    CARRIED(PlayerState, arm_pivot_offset_x), CARRIED(PlayerState, arm_pivot_offset_y),
    CARRIED(PlayerState, arm_pivot_x), CARRIED(PlayerState, arm_pivot_y), CARRIED(PlayerState, barrel_length),
    CARRIED(PlayerState, laser_timer), CARRIED(PlayerState, laser_angle), CARRIED(PlayerState, homing_cycle),
    CARRIED(PlayerState, fan_spread), CARRIED(PlayerState, fan_spread_step), CARRIED(PlayerState, drill_active),
    CARRIED(PlayerState, drill_active_last), CARRIED(PlayerState, energy_field_timer),
    CARRIED(PlayerState, arrival_field_timer), CARRIED(PlayerState, energy_field_slot),
    CARRIED(PlayerState, arrival_field_slot), CARRIED(PlayerState, item_picked),
    CARRIED(PlayerState, respawn_point), CARRIED(PlayerState, switching),
    CARRIED(PlayerState, change_hold_counter), CARRIED(PlayerState, shake_offset_x),
    CARRIED(PlayerState, shake_offset_y), CARRIED(PlayerState, hit_recovery_timer),
    CARRIED(PlayerState, last_hit_damage), CARRIED(PlayerState, energy_use), CARRIED(PlayerState, energy_regain),
    CARRIED(PlayerState, energy_empty_frames), CARRIED(PlayerState, last_player_x),
    CARRIED(PlayerState, last_player_y),
};

const CarriedField<RunState> run_fields[] = {
    CARRIED(RunState, score), CARRIED(RunState, turn_count), CARRIED(RunState, omega_use_count),
    CARRIED(RunState, switch_count), CARRIED(RunState, upgrade_level), CARRIED(RunState, omega_charges),
    CARRIED(RunState, robot_hp), CARRIED(RunState, robots_remaining), CARRIED(RunState, party_size),
    CARRIED(RunState, current_robot), CARRIED(RunState, random_seed), CARRIED(RunState, party),
    CARRIED(RunState, party_slot),
};

const CarriedField<StageEvent> stage_event_fields[] = {
    CARRIED(StageEvent, owner), CARRIED(StageEvent, owner_part), CARRIED(StageEvent, state),
    CARRIED(StageEvent, age), CARRIED(StageEvent, kind), CARRIED(StageEvent, x), CARRIED(StageEvent, y),
    CARRIED(StageEvent, angle), CARRIED(StageEvent, blend_mode), CARRIED(StageEvent, blend_value),
    CARRIED(StageEvent, scale), CARRIED(StageEvent, param1), CARRIED(StageEvent, param2),
    CARRIED(StageEvent, offset_x), CARRIED(StageEvent, offset_y), CARRIED(StageEvent, cull_size),
    CARRIED(StageEvent, frame), CARRIED(StageEvent, overlay_alpha), CARRIED(StageEvent, overlay_red),
    CARRIED(StageEvent, overlay_green), CARRIED(StageEvent, overlay_blue),
};

// One live record of every family in an otherwise empty world.
void place_one_record_of_each_family()
{
    reset_game_state();
    Enemy& e = enemy_table[200];
    e.kind = 5;
    e.state = enemy_live;
    EnemyPart& p = enemy_part_table[100];
    p.kind = 5;
    p.state = 2;
    EnemyBullet& b = enemy_bullet_table[10];
    b.kind = 3;
    b.state = 2;
    HeavyProjectile& h = heavy_projectile_table[70];
    h.kind = 2;
    h.state = 2;
    Effect& f = effect_table[300];
    f.kind = 4;
    f.state = 2;
    AuxObject& a = aux_objects[3];
    a.kind = 1;
    a.state = 2;
    aux_object_count = 4;
    StageEvent& v = stage_events[5];
    v.kind = 3;
    v.state = 2;
    stage_event_count = 6;
    clear_player_shot(shot_slot);
    player_shots.kind[shot_slot] = shot_laser;
    player_shots.state[shot_slot] = 2;
    // destroyed, the next robot not yet in: the respawn point is in use
    player.destroyed_timer = 5;
}

}  // namespace

TEST(FrameDigest, EachFamilysTableNamesEveryFieldOfItsRecord)
{
    struct Family {
        const char* name;
        int fields_in_table;
        int fields_in_record;
    };
    const Family families[] = {
        {"enemy", values_of<Enemy>(enemy_fields), brace_values<Enemy>()},
        {"part", values_of<EnemyPart>(part_fields), brace_values<EnemyPart>()},
        {"bullet", values_of<EnemyBullet>(bullet_fields), brace_values<EnemyBullet>()},
        {"projectile", values_of<HeavyProjectile>(projectile_fields), brace_values<HeavyProjectile>()},
        {"effect", values_of<Effect>(effect_fields), brace_values<Effect>()},
        {"aux object", values_of<AuxObject>(aux_fields), brace_values<AuxObject>()},
        {"player", values_of<PlayerState>(player_fields), brace_values<PlayerState>()},
        {"run", values_of<RunState>(run_fields), brace_values<RunState>()},
        {"stage event", values_of<StageEvent>(stage_event_fields), brace_values<StageEvent>()},
        // the shot table's arrays fill it without a gap, so their bytes add up to it
        {"shot table (bytes)", values_of<PlayerShotTable>(shot_fields), static_cast<int>(sizeof(PlayerShotTable))},
    };
    for (const Family& f : families)
        EXPECT_EQ(f.fields_in_table, f.fields_in_record)
            << f.name << ": a field was added or removed; digest it in frame_digest.cpp and name it in the table";
}

TEST(FrameDigest, AChangeToAnyCarriedFieldOfALiveRecordMovesItsFamilysColumn)
{
    place_one_record_of_each_family();
    expect_each_change_seen<Enemy>(enemy_table[200], enemy_fields, group_enemies, "enemy");
    expect_each_change_seen<EnemyPart>(enemy_part_table[100], part_fields, group_parts, "part");
    expect_each_change_seen<EnemyBullet>(enemy_bullet_table[10], bullet_fields, group_bullets, "bullet");
    expect_each_change_seen<HeavyProjectile>(heavy_projectile_table[70], projectile_fields, group_projectiles,
                                             "projectile");
    expect_each_change_seen<Effect>(effect_table[300], effect_fields, group_effects, "effect");
    expect_each_change_seen<AuxObject>(aux_objects[3], aux_fields, group_aux, "aux object");
    expect_each_change_seen<PlayerShotTable>(player_shots, shot_fields, group_shots, "shot");
    expect_each_change_seen<StageEvent>(stage_events[5], stage_event_fields, group_stage, "stage event");
}

TEST(FrameDigest, AChangeToAnyFieldOfTheRobotOrTheRunMovesThePlayerColumn)
{
    place_one_record_of_each_family();
    expect_each_change_seen<PlayerState>(player, player_fields, group_player, "player");
    // the score has a column of its own
    expect_each_change_seen<RunState>(run, run_fields, group_player, "run", group_score);
}

// What an earlier run leaves behind and play reads only after writing it
// again stays out: a replay played back after a live run in the same
// process must give the live run's digests. The checkpoints reach play only
// as a stage is entered again (then through the run state); the respawn
// point is written as the robot is destroyed and read until the next one
// is in.
TEST(FrameDigest, WhatPlayWritesBeforeItReadsItIsNotSeenBefore)
{
    struct Case {
        const char* what;
        void (*change)();
    };
    const Case cases[] = {
        {"respawn point while the robot is in play", [] { player.respawn_point[0] += 100; }},
        {"area checkpoint's stage", [] { checkpoints[0].stage_id = 5; }},
        {"stage checkpoint's party", [] { checkpoints[1].run.party_size = 3; }},
        {"stage checkpoint's score", [] { checkpoints[1].run.score = 4000; }},
        // set with each message: before the stage's first they hold an earlier stage's
        {"message window's place with no message showing", [] { message_x += 3; }},
        {"message window's font with no message showing", [] { message_y = 128; }},
        // the typewriter and the drawing stop at a line's end
        {"a message line's bytes past its end", [] { message_lines[2][5] = 'Z'; }},
        // written as the roll starts and only drawn
        {"the staff roll's text", [] { staff_roll_lines[0][0] = 'Q'; }},
    };
    for (const Case& c : cases) {
        place_one_record_of_each_family();
        player.destroyed_timer = 0;
        std::string before = format_digest(1, digest_world());
        c.change();
        EXPECT_EQ(format_digest(1, digest_world()), before) << c.what;
    }
}

// A playback must give its live run's digests, and a replay never pauses,
// never hears the pause menu and takes its actions from its stream: the
// pause menu's words, the sound effects' cooldowns (the paused frames count
// them down too), whether the boss intro still sounds (the pause stops it),
// the keys held, the viewer's fast key and the kit's music handles (numbers
// that differ from run to run) stay out.
TEST(FrameDigest, WhatAPlaybackNeedNotShareWithItsLiveRunIsNotSeen)
{
    struct Case {
        const char* what;
        void (*change)();
    };
    const Case cases[] = {
        {"pause menu cursor", [] { pause_cursor = 3; }},
        {"keys blocked after the pause menu", [] { pause_resume_block = 2; }},
        {"a sound effect's cooldown", [] { se_cooldown[7] = 5; }},
        {"a sound effect paused", [] { se_paused[7] = 1; }},
        {"the boss intro sounding", [] { music_intro_playing = 1; }},
        {"a music handle", [] { music_handle[1] += 9; }},
        {"a key held", [] { key_held_frames[30] = 4; }},
        {"an action held", [] { action_held_frames[ACTION_SHOT] = 4; }},
        {"the replay stream's cursor", [] { replay_cursor += 2; }},
        {"the fast key's phase", [] { fast_forward_phase = 3; }},
    };
    for (const Case& c : cases) {
        place_one_record_of_each_family();
        std::string before = format_digest(1, digest_world());
        c.change();
        EXPECT_EQ(format_digest(1, digest_world()), before) << c.what;
    }
}

// What the pools keep beside their records, and a free particle slot's
// keep margin, which the next particle in it takes over.
TEST(FrameDigest, WhatThePoolsKeepBesideTheirRecordsIsSeen)
{
    struct Case {
        const char* what;
        DigestGroup column;
        void (*change)();
    };
    const Case cases[] = {
        {"enemy band high water", group_enemies, [] { ++enemy_band_high_water[3]; }},
        {"live count of a kind", group_enemies, [] { ++live_kind_counts[12].live_now; }},
        {"last count of a kind", group_enemies, [] { ++live_kind_counts[12].live_last; }},
        {"count left of a kind", group_enemies, [] { ++live_kind_counts[12].live_left; }},
        {"solid enemy entry", group_enemies, [] { solid_enemy_list[5] = 200; }},
        {"solid enemy count", group_enemies, [] { ++solid_enemy_count; }},
        {"bullet high water", group_bullets, [] { ++enemy_bullet_high_water[1]; }},
        {"projectile high water", group_projectiles, [] { ++heavy_projectile_high_water[1]; }},
        {"effect layer high water", group_effects, [] { ++effect_layer_high_water[2]; }},
        {"a free particle slot's keep margin", group_effects, [] { effect_table[900].keep_margin = -1; }},
        {"shot high water", group_shots, [] { ++player_shot_high_water[1]; }},
        {"EMP wipe", group_shots, [] { emp_active = 1; }},
        {"aux object count", group_aux, [] { ++aux_object_count; }},
        {"stage finished", group_stage, [] { stage_finished = 1; }},
        {"banner event", group_stage, [] { banner_event = 3; }},
        {"energy alarm", group_stage, [] { energy_alarm_level = 2; }},
    };
    for (const Case& c : cases) {
        place_one_record_of_each_family();
        FrameDigest before = digest_world();
        c.change();
        FrameDigest after = digest_world();
        EXPECT_NE(after.value[c.column], before.value[c.column]) << c.what;
        for (int g = 0; g < digest_group_count; ++g) {
            if (g == c.column) continue;
            EXPECT_EQ(after.value[g], before.value[g]) << c.what << " moved " << digest_group_names[g];
        }
    }
}

// The stage's loose words that carry from one frame to the next, each
// element changed on its own, move the stage column and no other; the
// pilot's face goes with the robot, and the terrain's grids inside the map
// with the terrain. A message shows, so its place and text are in use.
namespace {

struct CarriedWord {
    const char* name;
    DigestGroup column;
    int elements;
    void (*change)(int element);
};

#define WORD(column, w)                                                                                            \
    CarriedWord { #w, column, Shape<decltype(w)>::elements, [](int i) { bump(element_of(w, i)); } }

void place_a_world_with_a_message_showing()
{
    place_one_record_of_each_family();
    map_width = 8;
    map_height = 6;
    std::memset(message_lines, 0, sizeof message_lines);
    std::strcpy(message_lines[0], "AB");
    std::strcpy(message_lines[1], "C");
    message_length = 2 * message_line_bytes;
    message_cursor = 1;
    message_x = 56;
    message_y = 18;
}

}  // namespace

TEST(FrameDigest, AChangeToAnyCarriedStageWordMovesItsColumn)
{
    const CarriedWord words[] = {
        WORD(group_stage, pause_locked),
        WORD(group_stage, scripted_input),
        WORD(group_stage, scripted_actions),
        WORD(group_stage, boss_script_state),
        WORD(group_stage, boss_script_value),
        WORD(group_stage, boss_k32_area1_work),
        WORD(group_stage, boss_gauge_count),
        WORD(group_stage, boss_gauge_value),
        WORD(group_stage, boss_gauge_max),
        WORD(group_stage, time_out_fade),
        WORD(group_stage, hud_hidden),
        WORD(group_stage, staff_roll_running),
        WORD(group_stage, staff_roll_enemy),
        WORD(group_stage, staff_roll_skipped),
        WORD(group_stage, tutorial_item_latch),
        WORD(group_stage, tutorial_counter),
        WORD(group_stage, tutorial_robot),
        WORD(group_stage, background_layer_shown),
        WORD(group_stage, music_slot),
        WORD(group_stage, music_fading_slot),
        WORD(group_stage, music_fade_level),
        WORD(group_stage, message_length),
        WORD(group_stage, message_cursor),
        WORD(group_stage, message_wait),
        WORD(group_stage, message_x),
        WORD(group_stage, message_y),
        {"a message line's text", group_stage, 1, [](int) { message_lines[1][0] = 'D'; }},
        {"a message line's end", group_stage, 1, [](int) { message_lines[0][1] = '\0'; }},
        WORD(group_player, pilot_expression),
        WORD(group_player, pilot_blink_timer),
        WORD(group_player, pilot_expression_hold),
        // the last cell inside the map
        {"tile_durability", group_terrain, 1, [](int) { tile_durability[5][7] += 1; }},
        {"map_respawn_delay", group_terrain, 1, [](int) { map_respawn_delay[5][7] += 1; }},
    };
    for (const CarriedWord& w : words) {
        for (int i = 0; i < w.elements; ++i) {
            place_a_world_with_a_message_showing();
            FrameDigest before = digest_world();
            w.change(i);
            FrameDigest after = digest_world();
            EXPECT_NE(after.value[w.column], before.value[w.column]) << w.name << " element " << i;
            for (int g = 0; g < digest_group_count; ++g) {
                if (g == w.column) continue;
                EXPECT_EQ(after.value[g], before.value[g])
                    << w.name << " element " << i << " moved " << digest_group_names[g];
            }
        }
    }
}

// Whether the ending was seen is the installation's, kept in its options
// file: a playback finds it as the runs before it left it, and nothing but
// the staff roll reads it. It moves the stage column, and only that, while
// the roll runs (its record named), and no column before the roll starts.
TEST(FrameDigest, TheEndingSeenCountsOnlyWhileTheStaffRollRuns)
{
    const struct {
        short roll_record;
        bool moves;
    } cases[] = {{-1, false}, {0, true}, {5, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.roll_record);
        place_a_world_with_a_message_showing();
        staff_roll_enemy = c.roll_record;
        ending_seen = 0;
        FrameDigest before = digest_world();
        ending_seen = 1;
        FrameDigest after = digest_world();
        for (int g = 0; g < digest_group_count; ++g) {
            bool moved = after.value[g] != before.value[g];
            EXPECT_EQ(moved, c.moves && g == group_stage) << digest_group_names[g];
        }
    }
    ending_seen = 0;
    staff_roll_enemy = -1;
}

// The area-3 core stunned against the top-left corner of stage 12's map at
// ULTRA. The rule: a bounce off a wall sets the stun to the full 64 frames,
// also while an earlier stun still runs. The digest must tell a renewed stun
// from one left running down (one lower than on the frame before) on the
// frame of the bounce, not frames later when the stun would end early.
class FrameDigestOfTheAreaThreeCore : public StageRun {};

TEST_F(FrameDigestOfTheAreaThreeCore, ABounceThatDoesNotRenewTheStunIsSeenOnItsFrame)
{
    constexpr short boss_stage = 12, ultra = 4;
    constexpr int core_spawn_id = 98;          // band 2, kind 34
    constexpr short stun_frames = 64;
    constexpr short up_left = 640;
    ASSERT_TRUE(start_stage(boss_stage, ultra, 7, {0}, 3));
    empty_the_map();
    Enemy* core = spawn_enemy(core_spawn_id, 0, 48, 48, -1, -1, 0, 0, 0, 5000, 0);
    ASSERT_NE(core, nullptr);
    ASSERT_EQ(core->kind, 34);
    update_enemy(*core, 0);
    ASSERT_EQ(core->state, enemy_live);
    // drifting into the corner, already stunned by an earlier bounce
    core->heading = up_left;
    core->work_d4 = 2.4;
    core->phase = 40;

    int renewals = 0;
    for (int frame = 1; frame <= 120 && core->state == enemy_live && renewals < 3; ++frame) {
        short stun_before = core->phase;
        update_enemy(*core, 0);
        if (stun_before <= 0 || core->phase != stun_frames) continue;
        ++renewals;
        FrameDigest renewed = digest_world();
        core->phase = static_cast<short>(stun_before - 1);
        FrameDigest left_running = digest_world();
        core->phase = stun_frames;
        EXPECT_NE(left_running.value[group_enemies], renewed.value[group_enemies]) << "bounce on frame " << frame;
    }
    EXPECT_GT(renewals, 0) << "the core never bounced while stunned";
}
