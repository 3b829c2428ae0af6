/*
 * Checks that each world record's reset leaves every field at a known value, whatever bytes the
 * record held before. Each record type has a table of Field rows, built by the FIELD macros from
 * offsetof, sizeof and alignof, and each row pairs a field with a predicate for its reset value.
 * check_record runs three checks over one table in a fixed order. First, the listed fields must
 * tile the record. Second, a value-initialized record must already hold every listed value. Third,
 * a record filled with garbage must hold every owned value after its reset. CONTEXT fields and the
 * spawns of effects and stage events get their own tests further down.
 */
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <iterator>
#include <vector>

#include "core/effects/effect.h"
#include "core/stage/stage_event.h"
#include "core/world/aux_object.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "core/world/enemy_part.h"
#include "core/world/heavy_projectile.h"
#include "support/world_fixture.h"

// Every record's reset is a fresh record plus a few rules of its own. The
// tables below give each field the value a reset leaves, copied by hand from
// the rules the records follow; a field the table misses makes the layout
// check fail, and a reset that leaves a field alone keeps the garbage.

using RecordResetsTest = WorldTest;

namespace {

// Compares a field with its expected reset value. For a field that can be iterated, such as an
// array, every element must equal the value, so one table row covers a whole array.
template <typename T, typename V>
bool holds(const T& field, V value)
{
    // The requires-expression is decided at compile time, so a scalar field never instantiates the
    // loop.
    if constexpr (requires { std::begin(field); }) {
        for (const auto& x : field)
            if (!(x == value))
                return false;
        return true;
    } else {
        // Doubles compare exactly here, so a reset value such as 100.0 must be stored as exactly
        // that number.
        return field == value;
    }
}

// One table row: where a field sits in record R and how to tell that it holds its reset value.
template <typename R>
struct Field {
    const char* name;
    std::size_t offset;
    std::size_t size;
    // Padding the compiler puts before a field is always smaller than the field's alignment, which
    // is what lets the layout check spot an unlisted member. For an array this is the element
    // alignment.
    std::size_t align;
    bool set_by_context;             // the reset writes it from elsewhere; checked on its own below
    // FIELD builds this as a lambda that reads the field by name, so a mismatch between the
    // field's type and the listed value shows up when the table compiles.
    std::function<bool(const R&)> holds_reset_value;
};

// Stringizing f gives the name used in failure messages and in the name lookup of the effect spawn
// test. sizeof(R::f) needs no object.
#define FIELD(R, f, v, context)                                                            \
    Field<R>                                                                              \
    {                                                                                     \
        #f, offsetof(R, f), sizeof(R::f), alignof(decltype(R::f)), context,               \
            [](const R& r) { return holds(r.f, v); }                                      \
    }
// An OWNED field is one the reset must write itself, so the garbage check covers it.
#define OWNED(R, f, v) FIELD(R, f, v, false)
// A CONTEXT field is still checked on a fresh record, but the garbage check skips it because its
// value after a reset depends on outside state or earlier contents.
#define CONTEXT(R, f, v) FIELD(R, f, v, true)

const std::vector<Field<Enemy>>& enemy_fields()
{
    // The function-local static builds the table on the first call, and later calls return the
    // same vector. Four rows here are CONTEXT: respawn_delay, target_x, target_y and slot. The
    // tests after the first one pin these down.
    static const std::vector<Field<Enemy>> fields = {
        OWNED(Enemy, parent, nullptr), OWNED(Enemy, depth, 1.0), OWNED(Enemy, prev_x, 0.0), OWNED(Enemy, prev_y, 0.0),
        OWNED(Enemy, x, 0.0), OWNED(Enemy, y, 0.0), OWNED(Enemy, anchor_x, 0.0), OWNED(Enemy, anchor_y, 0.0),
        OWNED(Enemy, vx, 0.0), OWNED(Enemy, vy, 0.0), OWNED(Enemy, speed, 0.0), OWNED(Enemy, homing_circle, -1),
        OWNED(Enemy, hit_y_offset, 0), OWNED(Enemy, airborne, 0), OWNED(Enemy, walker_word, 0),
        OWNED(Enemy, was_airborne, 0), OWNED(Enemy, landing_pause, 0), OWNED(Enemy, walker_flags, 0),
        OWNED(Enemy, riding_enemy, -1), OWNED(Enemy, hit_radius, -1), OWNED(Enemy, hit_x, 0), OWNED(Enemy, hit_y, 0),
        OWNED(Enemy, box_half_width, 0), OWNED(Enemy, box_top, 0), OWNED(Enemy, box_bottom, 0),
        OWNED(Enemy, solid, 0), OWNED(Enemy, state, 0), OWNED(Enemy, state_timer, 0), OWNED(Enemy, counter, 0),
        OWNED(Enemy, hp, 0), OWNED(Enemy, hp_max, 0), OWNED(Enemy, cell_column, -1), OWNED(Enemy, cell_row, -1),
        OWNED(Enemy, spawn_flag, 0), OWNED(Enemy, appear_phase, 0), OWNED(Enemy, score_value, 0),
        OWNED(Enemy, kind, -1), OWNED(Enemy, heading, 0.0), OWNED(Enemy, angle, 0), OWNED(Enemy, heading_copy, 0),
        OWNED(Enemy, frame, 0), OWNED(Enemy, facing, 0), OWNED(Enemy, facing_target, -1),
        OWNED(Enemy, draw_variant, 0), OWNED(Enemy, brightness, 255), OWNED(Enemy, work_d4, 0.0),
        OWNED(Enemy, phase, 0), OWNED(Enemy, direction, 0), OWNED(Enemy, work_d5, 0.0), OWNED(Enemy, walker_count, 0),
        OWNED(Enemy, spawn_value, 0), OWNED(Enemy, work_i0, 0), OWNED(Enemy, work_i1, 0), OWNED(Enemy, work_i2, 0),
        OWNED(Enemy, work_d0, 0.0), OWNED(Enemy, work_d1, 0.0), OWNED(Enemy, work_d2, 0.0), OWNED(Enemy, work_d3, 0.0),
        OWNED(Enemy, collision_class, 2), OWNED(Enemy, contact_damage, 0), OWNED(Enemy, rough_radius, 0.0),
        OWNED(Enemy, margin_x, 0.0), OWNED(Enemy, margin_y, 0.0), OWNED(Enemy, awake, 1),
        OWNED(Enemy, leave_off_screen, 0), CONTEXT(Enemy, respawn_delay, 0), OWNED(Enemy, flash, 0),
        OWNED(Enemy, burn, 0), OWNED(Enemy, burn_glow, 0), OWNED(Enemy, shot_group_guard, 0),
        OWNED(Enemy, blend_mode, 0), OWNED(Enemy, blend_value, 255), OWNED(Enemy, scale, 100.0),
        CONTEXT(Enemy, target_x, 0.0), CONTEXT(Enemy, target_y, 0.0), OWNED(Enemy, counted_boss, 0),
        OWNED(Enemy, contact_cooldown, 0.0), OWNED(Enemy, knock_angle, 0), OWNED(Enemy, part_count_1, 0),
        OWNED(Enemy, part_count_2, 0), OWNED(Enemy, part_list_1, -1), OWNED(Enemy, part_list_2, -1),
        CONTEXT(Enemy, slot, 0), OWNED(Enemy, solid_index, -1), OWNED(Enemy, wipe_flag, 1),
        OWNED(Enemy, liquid_damage, 0), OWNED(Enemy, far_parts, 0),
    };
    return fields;
}

const std::vector<Field<EnemyPart>>& enemy_part_fields()
{
    using P = EnemyPart;
    // Every row here is OWNED, so the garbage check covers the whole EnemyPart.
    static const std::vector<Field<P>> fields = {
        OWNED(P, owner, nullptr), OWNED(P, parent_part, nullptr), OWNED(P, prev_x, 0.0), OWNED(P, prev_y, 0.0),
        OWNED(P, x, 0.0), OWNED(P, y, 0.0), OWNED(P, offset_x, 0.0), OWNED(P, offset_y, 0.0),
        OWNED(P, hit_offset_y, 0), OWNED(P, recoil, 0.0), OWNED(P, hit_radius, -1), OWNED(P, hit_x, 0),
        OWNED(P, hit_y, 0), OWNED(P, state, 0), OWNED(P, collidable, 0), OWNED(P, list_index, 0),
        OWNED(P, owner_slot, 0), OWNED(P, age, 0), OWNED(P, countdown, 0), OWNED(P, hp, 0), OWNED(P, hp_max, 0),
        OWNED(P, score_value, 0), OWNED(P, kind, 0), OWNED(P, base_angle, 0.0), OWNED(P, angle, 0.0),
        OWNED(P, pose_angle, 0), OWNED(P, lift, 0), OWNED(P, blend_mode, 0), OWNED(P, blend_value, 255),
        OWNED(P, scale_percent, 100.0), OWNED(P, frame, 0), OWNED(P, facing, 0), OWNED(P, draw_while_turning, 0),
        OWNED(P, behind_when_left, 0), OWNED(P, behind_when_right, 0), OWNED(P, brightness, 255),
        OWNED(P, back_brightness, -1), OWNED(P, reach, 0.0), OWNED(P, phase, 0), OWNED(P, interval, 0),
        OWNED(P, counter, 0), OWNED(P, work_i, 0), OWNED(P, work_d, 0.0), OWNED(P, collision_class, 0),
        OWNED(P, damage_mode, 1), OWNED(P, seekable, 1), OWNED(P, contact_damage, 0), OWNED(P, rough_radius, 0.0),
        OWNED(P, hit_flash, 0), OWNED(P, burn, 0), OWNED(P, burn_scale, 50), OWNED(P, burn_glow, 0),
        OWNED(P, lifting, 0), OWNED(P, beam_on, 0),
    };
    return fields;
}

const std::vector<Field<EnemyBullet>>& enemy_bullet_fields()
{
    using B = EnemyBullet;
    // target_x and target_y list -999999.0, not 0. Since the fresh-record check uses
    // EnemyBullet{}, a value-initialized bullet must hold that value too.
    static const std::vector<Field<B>> fields = {
        OWNED(B, slot, 0), OWNED(B, source, nullptr), OWNED(B, parent, nullptr), OWNED(B, x, 0.0), OWNED(B, y, 0.0),
        OWNED(B, vx, 0.0), OWNED(B, vy, 0.0), OWNED(B, hit_radius, -1), OWNED(B, hit_x, 0), OWNED(B, hit_y, 0),
        OWNED(B, state, 0), OWNED(B, frame_counter, 0), OWNED(B, kind, 0), OWNED(B, angle, 0),
        OWNED(B, picture_angle, 0), OWNED(B, anim_frame, 0), OWNED(B, speed, 0.0), OWNED(B, spawn_speed, 0.0),
        OWNED(B, param, 0), OWNED(B, anim_interval, 0), OWNED(B, sub_param, 0), OWNED(B, spawn_value, 0.0),
        OWNED(B, work1, 0.0), OWNED(B, work2, 0.0), OWNED(B, blend_mode, 0), OWNED(B, blend_value, 255),
        OWNED(B, damage, 32), OWNED(B, pierce_damage, 0), OWNED(B, scale, 100.0), OWNED(B, terrain_mode, 1),
        OWNED(B, collision_size, 2), OWNED(B, harmful, 1), OWNED(B, cull_margin, 0.0), OWNED(B, view_margin, 0.0),
        OWNED(B, beam_mode, 0), OWNED(B, length, 0.0), OWNED(B, beam_offset, 0.0), OWNED(B, target_x, -999999.0),
        OWNED(B, target_y, -999999.0), OWNED(B, beam_picture, -1), OWNED(B, beam_half_width, -1),
        OWNED(B, spawn_x, 0.0), OWNED(B, spawn_y, 0.0), OWNED(B, spawn_angle, 0), OWNED(B, age, 0),
        OWNED(B, work_b0, 0),
    };
    return fields;
}

const std::vector<Field<HeavyProjectile>>& heavy_projectile_fields()
{
    using H = HeavyProjectile;
    // collides, collision_size and collision_class list nonzero values. A HeavyProjectile{} must
    // therefore hold them, or the fresh-record check fails.
    static const std::vector<Field<H>> fields = {
        OWNED(H, x, 0.0), OWNED(H, y, 0.0), OWNED(H, vx, 0.0), OWNED(H, vy, 0.0), OWNED(H, hit_radius, -1),
        OWNED(H, hit_x, 0), OWNED(H, hit_y, 0), OWNED(H, state, 0), OWNED(H, frame_counter, 0), OWNED(H, hp, 0),
        OWNED(H, kind, 0), OWNED(H, angle, 0.0), OWNED(H, sprite_angle, 0), OWNED(H, anim_frame, 0),
        OWNED(H, brightness, 255), OWNED(H, speed, 0.0), OWNED(H, phase, 0), OWNED(H, param, 0),
        OWNED(H, counter, 0), OWNED(H, work_angle, 0), OWNED(H, spawn_value, 0.0), OWNED(H, work1, 0.0),
        OWNED(H, work2, 0.0), OWNED(H, collides, 1), OWNED(H, collision_size, 2), OWNED(H, collision_class, 2),
        OWNED(H, damage, 0), OWNED(H, pierce_damage, 0), OWNED(H, cull_margin, 0.0), OWNED(H, view_margin, 0.0),
        OWNED(H, flash, 0), OWNED(H, burn, 0), OWNED(H, burn_scale, 50), OWNED(H, burn_glow, 0),
    };
    return fields;
}

// A spawn starts from these: 255 opacity and a 60 px view size.
const std::vector<Field<Effect>>& effect_fields()
{
    using E = Effect;
    // Besides check_record, the effect spawn test reuses these rows to check every field its
    // arguments do not set.
    static const std::vector<Field<E>> fields = {
        OWNED(E, state, 0), OWNED(E, age, 0), OWNED(E, kind, 0), OWNED(E, frame, 0), OWNED(E, phase, 0),
        OWNED(E, hold, 0), OWNED(E, tick_rate, 0), OWNED(E, work_a, 0.0), OWNED(E, work_b, 0.0),
        OWNED(E, work_c, 0.0), OWNED(E, picture_angle, 0), OWNED(E, direction, 0), OWNED(E, x, 0.0),
        OWNED(E, y, 0.0), OWNED(E, speed, 0.0), OWNED(E, vx, 0.0), OWNED(E, vy, 0.0), OWNED(E, blend_mode, 0),
        OWNED(E, blend_value, 255), OWNED(E, scale, 0.0), OWNED(E, deceleration, 0.0), OWNED(E, decelerating, 0),
        OWNED(E, view_size, 60), OWNED(E, keep_margin, 0),
    };
    return fields;
}

// A spawn starts from these: 255 opacity at 100 percent.
const std::vector<Field<StageEvent>>& stage_event_fields()
{
    using V = StageEvent;
    static const std::vector<Field<V>> fields = {
        OWNED(V, owner, nullptr), OWNED(V, owner_part, nullptr), OWNED(V, state, 0), OWNED(V, age, 0),
        OWNED(V, kind, 0), OWNED(V, x, 0.0), OWNED(V, y, 0.0), OWNED(V, angle, 0), OWNED(V, blend_mode, 0),
        OWNED(V, blend_value, 255), OWNED(V, scale, 100.0), OWNED(V, param1, 0), OWNED(V, param2, 0),
        OWNED(V, offset_x, 0.0), OWNED(V, offset_y, 0.0), OWNED(V, cull_size, 0), OWNED(V, frame, 0),
        OWNED(V, overlay_alpha, 0), OWNED(V, overlay_red, 0), OWNED(V, overlay_green, 0), OWNED(V, overlay_blue, 0),
    };
    return fields;
}

// All zero, as the stage reset has always left the table.
const std::vector<Field<AuxObject>>& aux_object_fields()
{
    using A = AuxObject;
    static const std::vector<Field<A>> fields = {
        OWNED(A, state, 0), OWNED(A, counter, 0), OWNED(A, kind, 0), OWNED(A, change_timer, 0), OWNED(A, x, 0.0),
        OWNED(A, y, 0.0), OWNED(A, vy, 0.0), OWNED(A, overlay_mode, 0), OWNED(A, overlay_frame, 0),
        OWNED(A, overlay_strength, 0), OWNED(A, overlay_offset_y, 0), OWNED(A, cell_column, 0),
        OWNED(A, cell_row, 0), OWNED(A, box_half_width, 0), OWNED(A, box_top, 0), OWNED(A, box_bottom, 0),
        OWNED(A, falls, 0), OWNED(A, ride_slot, 0), OWNED(A, pickup_radius, 0), OWNED(A, margin_x, 0),
        OWNED(A, margin_y, 0),
    };
    return fields;
}

// The listed fields tile the record: between two of them, and after the
// last, only room too small for any field the compiler could have put there.
template <typename R>
void expect_fields_cover_record(const std::vector<Field<R>>& fields)
{
    // Sorts a copy by offset, because the tables are in no layout order and are const.
    std::vector<Field<R>> sorted = fields;
    std::sort(sorted.begin(), sorted.end(), [](const Field<R>& a, const Field<R>& b) { return a.offset < b.offset; });
    // end is the first byte past the previous listed field. Starting at 0 makes a gap before the
    // first field count as well.
    std::size_t end = 0;
    for (const Field<R>& f : sorted) {
        // Two rows for one field give the same offset, so the second lands before end and fails
        // here.
        EXPECT_GE(f.offset, end) << f.name << " overlaps the field before it (listed twice?)";
        // Example: a short at offset 0 ends at 2, and a double at offset 8 leaves a gap of 6,
        // which is below 8 and passes. A double at 16 leaves 14 and fails. If offset is below end,
        // the unsigned subtraction wraps to a huge number and this check fails too.
        EXPECT_LT(f.offset - end, f.align) << "an unlisted field lies before " << f.name;
        end = f.offset + f.size;
    }
    // Tail padding is bounded by the record's alignment. Example: a double followed by an int
    // gives sizeof 16 and end 12, and 4 < 8 passes.
    EXPECT_LT(sizeof(R) - end, alignof(R)) << "an unlisted field lies after the last listed one";
}

template <typename R>
void fill_with_garbage(R& r, unsigned char byte)
{
    // Writes every byte, padding included, without running any constructor or assignment of the
    // record.
    std::memset(static_cast<void*>(&r), byte, sizeof r);
}

// Garbage in every byte, then the reset: each field the reset owns holds its
// value. Two garbage patterns, so that no field can pass by already holding it.
template <typename R, typename Reset>
void expect_reset_clears_garbage(const std::vector<Field<R>>& fields, R& record, Reset reset)
{
    // 0xA5 and 0x5A are bitwise complements. A field the reset leaves alone therefore holds
    // all-0xA5 bytes in one round and all-0x5A bytes in the other, and it cannot match its single
    // listed value both times.
    const unsigned char patterns[] = {0xA5, 0x5A};
    for (unsigned char byte : patterns) {
        fill_with_garbage(record, byte);
        // The reset either writes through the record it is given or ignores it and resets the
        // whole stage. Either way, the listed record is what gets checked.
        reset(record);
        for (const Field<R>& f : fields) {
            if (!f.set_by_context) {
                EXPECT_TRUE(f.holds_reset_value(record)) << f.name << " after garbage " << int(byte);
            }
        }
    }
}

template <typename R>
void expect_fresh_record_holds_reset_values(const std::vector<Field<R>>& fields)
{
    // One static record per type is reused across calls. Assigning R{} each time leaves it
    // value-initialized. CONTEXT rows are checked here too, so R{} must hold their listed values.
    static R fresh;
    fresh = R{};
    for (const Field<R>& f : fields)
        EXPECT_TRUE(f.holds_reset_value(fresh)) << f.name << " of a fresh record";
}

template <typename R, typename Reset>
void check_record(const char* type, const std::vector<Field<R>>& fields, R& record, Reset reset)
{
    // Field names repeat across record types, so the trace labels every failure below with the
    // type.
    SCOPED_TRACE(type);
    // The other two checks only prove the listed fields, so the layout check is what makes them
    // cover the whole record.
    expect_fields_cover_record(fields);
    expect_fresh_record_holds_reset_values(fields);
    expect_reset_clears_garbage(fields, record, reset);
}

}  // namespace

TEST_F(RecordResetsTest, AResetRecordEqualsAFreshOne)
{
    // Each check uses one ordinary slot of a world table from the fixture. Passing true to
    // reset_enemy clears the slot, the mode the next test also covers.
    check_record("Enemy", enemy_fields(), enemy_table[200], [](Enemy& e) { reset_enemy(e, true); });
    check_record("EnemyPart", enemy_part_fields(), enemy_part_table[17], reset_enemy_part);
    check_record("EnemyBullet", enemy_bullet_fields(), enemy_bullet_table[130], reset_enemy_bullet);
    check_record("HeavyProjectile", heavy_projectile_fields(), heavy_projectile_table[70], reset_heavy_projectile);
    // these three have no reset of their own: the stage reset frees them
    check_record("Effect", effect_fields(), effect_table[300], [](Effect&) { reset_stage_objects(); });
    check_record("StageEvent", stage_event_fields(), stage_events[9], [](StageEvent&) { reset_stage_objects(); });
    check_record("AuxObject", aux_object_fields(), aux_objects[40], [](AuxObject&) { reset_stage_objects(); });
}

TEST_F(RecordResetsTest, EnemyResetKeepsOrClearsTheSlotAndAimsWhereItStood)
{
    struct Case {
        bool clear_slot;
        short slot_before;
        short slot_after;
    } cases[] = {{false, 321, 321}, {true, 321, 0}, {false, 0, 0}};
    for (const Case& c : cases) {
        Enemy& e = enemy_table[321];
        fill_with_garbage(e, 0xA5);
        e.slot = c.slot_before;
        // The position is set after the garbage so that the targets can be compared with known
        // numbers. The reset must copy x and y into the targets before it zeroes them; in the
        // other order both targets would read 0.0.
        e.x = 12.5;
        e.y = -7.0;
        reset_enemy(e, c.clear_slot);
        EXPECT_EQ(e.slot, c.slot_after) << c.clear_slot;
        EXPECT_EQ(e.target_x, 12.5);
        EXPECT_EQ(e.target_y, -7.0);
        EXPECT_EQ(e.x, 0.0);
        EXPECT_EQ(e.y, 0.0);
    }
}

TEST_F(RecordResetsTest, EnemyResetTakesTheRespawnDelayOfTheStage)
{
    // area 3: 550 - 50 per level, area 6: 440 - 40, area 8: 330 - 30, others 660 - 60
    struct Case {
        short stage;
        int level;
        short delay;
    } cases[] = {{1, 1, 600}, {9, 2, 450}, {21, 0, 440}, {29, 3, 240}, {201, 2, 540}};
    for (const Case& c : cases) {
        // stage_id and difficulty are globals the reset reads to pick the delay.
        stage_id = c.stage;
        difficulty = c.level;
        Enemy& e = enemy_table[500];
        fill_with_garbage(e, 0x5A);
        reset_enemy(e, true);
        EXPECT_EQ(e.respawn_delay, c.delay) << c.stage << " " << c.level;
    }
}

TEST_F(RecordResetsTest, EffectSpawnKeepsThePreviousParticlesMargin)
{
    struct Case {
        short margin_left;
        int kind;
        int kind_after;
        uint8_t decelerating;
        double deceleration;
    } cases[] = {{-1, 7, 7, 0, 0.0}, {24, 107, 7, 1, 0.25}, {0, 3, 3, 0, 0.0}};
    for (const Case& c : cases) {
        // State 0 after the garbage frees this record. The ASSERT below requires the spawn to pick
        // exactly it, since every later check reads p.
        Effect& p = effect_table[effect_layer_start[1]];
        fill_with_garbage(p, 0xA5);
        p.state = 0;
        p.keep_margin = c.margin_left;
        ASSERT_EQ(spawn_effect(c.kind, 40, 100.0, 50.0, 0, 8.0, 1, 1.5), effect_layer_start[1]);
        EXPECT_EQ(p.keep_margin, c.margin_left);
        EXPECT_EQ(p.state, 1);
        EXPECT_EQ(p.kind, c.kind_after);
        EXPECT_EQ(p.decelerating, c.decelerating);
        EXPECT_EQ(p.deceleration, c.deceleration);
        EXPECT_EQ(p.picture_angle, 40);
        EXPECT_EQ(p.speed, 8.0);
        EXPECT_EQ(p.x, 100.0);
        EXPECT_EQ(p.y, 50.0);
        EXPECT_EQ(p.vx, 8.0);  // direction 0: straight right
        EXPECT_EQ(p.vy, 0.0);
        EXPECT_EQ(p.scale, 1.5);
        // Fields that no argument sets must hold their reset values despite the garbage. Matching
        // uses the stringized names from FIELD. direction is absent from the list, and its
        // argument, 0, is also its reset value.
        for (const auto& f : effect_fields()) {
            static const char* const from_arguments[] = {"state", "kind", "picture_angle", "x", "y", "speed", "vx",
                                                         "scale", "deceleration", "decelerating", "keep_margin"};
            if (std::find_if(std::begin(from_arguments), std::end(from_arguments),
                             [&](const char* n) { return std::strcmp(n, f.name) == 0; }) == std::end(from_arguments)) {
                EXPECT_TRUE(f.holds_reset_value(p)) << f.name;
            }
        }
        // Frees the record again so the next case spawns into the same slot.
        p.state = 0;
    }
}

TEST_F(RecordResetsTest, StageEventSpawnStartsFromAFreshRecord)
{
    StageEvent& v = stage_events[0];
    fill_with_garbage(v, 0x5A);
    // With state 0 the record counts as free, so the spawn below writes into stage_events[0].
    v.state = 0;
    spawn_stage_event(3, 12, 64.0, 32.0, &enemy_table[7], nullptr, 5, -2);
    EXPECT_EQ(v.state, 1);
    EXPECT_EQ(v.kind, 3);
    EXPECT_EQ(v.angle, 12);
    EXPECT_EQ(v.x, 64.0);
    EXPECT_EQ(v.y, 32.0);
    EXPECT_EQ(v.owner, &enemy_table[7]);
    EXPECT_EQ(v.owner_part, nullptr);
    EXPECT_EQ(v.param1, 5);
    EXPECT_EQ(v.param2, -2);
    // Here and below are fields no argument sets. They must come out as on a fresh record even
    // though the record held 0x5A bytes.
    EXPECT_EQ(v.age, 0);
    EXPECT_EQ(v.blend_value, 255);
    EXPECT_EQ(v.scale, 100.0);
    EXPECT_EQ(v.offset_x, 0.0);
    EXPECT_EQ(v.cull_size, 0);
    EXPECT_EQ(v.frame, 0);
    EXPECT_EQ(v.overlay_alpha, 0);
    EXPECT_EQ(v.overlay_blue, 0);
}
