#include "frame_digest.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <type_traits>

#include "core/effects/effect.h"
#include "core/assets/asset_tables.h"
#include "core/geometry/terrain.h"
#include "core/settings/input.h"
#include "core/settings/options.h"
#include "core/sound/music.h"
#include "core/stage/camera.h"
#include "core/stage/message_window.h"
#include "core/stage/screen_shake.h"
#include "core/stage/stage_event.h"
#include "core/stage/staff_roll_state.h"
#include "core/stage/stage_state.h"
#include "core/world/aux_object.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "core/world/enemy_part.h"
#include "core/world/heavy_projectile.h"
#include "core/world/player_shots.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "platform/kit_sys.h"

const char* const digest_group_names[digest_group_count] = {
    "rand", "stage", "player", "score", "camera", "enemies", "parts", "bullets", "projectiles", "effects", "aux",
    "shots", "terrain",
};

namespace {

// FNV-1a, 64 bits, over each value's bytes in little-endian order.
class Fnv {
public:
    void add(int64_t v) { add_bits(static_cast<uint64_t>(v)); }
    void add(double v)
    {
        uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        add_bits(bits);
    }
    uint32_t folded() const { return static_cast<uint32_t>(hash_ ^ hash_ >> 32); }

private:
    static constexpr uint64_t prime = 1099511628211ull;

    // prime to the powers 0-8, modulo 2^64
    static constexpr std::array<uint64_t, 9> prime_powers = [] {
        std::array<uint64_t, 9> p{1};
        for (size_t k = 1; k < p.size(); ++k) p[k] = p[k - 1] * prime;
        return p;
    }();

    // A byte's step, (h ^ b) * prime, is h * prime plus a term that depends
    // only on h's low byte (a product's low byte comes from the factors' low
    // bytes alone), so eight steps are h * prime^8 plus such a term: for the
    // eight bytes of -1, the "none" of many fields, a table of the 256 terms.
    static constexpr std::array<uint64_t, 256> all_ones_terms = [] {
        std::array<uint64_t, 256> terms{};
        for (uint64_t low = 0; low < terms.size(); ++low) {
            uint64_t h = low;
            for (int i = 0; i < 8; ++i) h = (h ^ 0xFF) * prime;
            terms[low] = h - low * prime_powers[8];
        }
        return terms;
    }();

    // A zero byte only multiplies ((h ^ 0) * prime), so a run of k of them
    // is one multiply by prime^k. Both shortcuts give the hash of a step a
    // byte in a fraction of the steps: most fields are small numbers, zero
    // or -1, and the whole-stage runs digest every frame.
    void add_bits(uint64_t bits)
    {
        if (bits == 0) {
            hash_ *= prime_powers[8];
            return;
        }
        if (bits == ~uint64_t{0}) {
            hash_ = hash_ * prime_powers[8] + all_ones_terms[hash_ & 0xFF];
            return;
        }
        const int low = std::countr_zero(bits) / 8;
        const int high = std::countl_zero(bits) / 8;
        hash_ *= prime_powers[low];
        for (int i = low; i < 8 - high; ++i) hash_ = (hash_ ^ (bits >> (8 * i) & 0xFF)) * prime;
        hash_ *= prime_powers[high];
    }
    uint64_t hash_ = 14695981039346656037ull;
};

// Takes every integer width, doubles by their bits, and arrays (plain,
// nested or std::array) element by element, so a field is mixed whole by
// naming it once.
struct Mix {
    Fnv fnv;
    void operator()(double v) { fnv.add(v); }
    template <class T>
        requires std::is_integral_v<T>
    void operator()(T v)
    {
        fnv.add(static_cast<int64_t>(v));
    }
    template <class T, size_t N>
    void operator()(const T (&values)[N])
    {
        for (const T& v : values) (*this)(v);
    }
    template <class T, size_t N>
    void operator()(const std::array<T, N>& values)
    {
        for (const T& v : values) (*this)(v);
    }
};

// A link to another record goes in as that record's slot (-1 none), never
// as an address, which differs from run to run.
template <class T, size_t N>
int slot_of(const T* record, const T (&table)[N])
{
    if (record == nullptr) return -1;
    for (size_t i = 0; i < N; ++i)
        if (record == &table[i]) return static_cast<int>(i);
    return -2;   // not a record of the table: seen, but as one value
}

void mix_run(Mix& mix, const RunState& r)
{
    // the score has a column of its own
    mix(r.turn_count);
    mix(r.omega_use_count);
    mix(r.switch_count);
    mix(r.upgrade_level);
    mix(r.omega_charges);
    mix(r.robot_hp);
    mix(r.robots_remaining);
    mix(r.party_size);
    mix(r.current_robot);
    mix(r.random_seed);
    mix(r.party);
    mix(r.party_slot);
}

// Left out of the digest, each for its reason (a stage word is any word
// that carries from one frame to the next):
// - written only as the stage loads, then fixed through it (the load's draws
//   show in the rand column): the background map and its wrap, the start
//   point, the respawn cells, the tile shapes, the spawn parameters, the back
//   chip layer, the chip layers shown, the parallax, the debris kinds and the
//   set-piece layer; the music set, its tracks and intros;
// - the kit's music handles, numbers that differ from run to run;
// - whether the boss intro still sounds: it follows the mixer, which a live
//   run's pause stops and a replay's never does (the stage events read only
//   the slot that plays and the fade);
// - the sound effects' requests, cooldowns and pauses: the pause menu's
//   frames count them down too, and a replay never pauses; what is heard is
//   checked by the draw-and-sound records;
// - the hands: the held keys, pad inputs, actions and stick, and the replay
//   stream with its cursor; a playback takes its actions from the stream;
// - the pause menu's cursor and its block after closing, and the replay
//   viewer's fast key (it only skips drawing): a replay never pauses or
//   fast-forwards a live run;
// - the staff roll's text: written as the roll starts, only drawn (the
//   drawn-frames record of the roll holds it), and before that it holds what
//   an earlier roll left;
// - the installation's progress and settings, kept in its options file (the
//   unlocks, the high scores, the volumes): a playback finds them as earlier
//   runs left them; the ending seen is the one of them play reads, and is
//   mixed with the stage words while the staff roll runs;
// - the program's own words (the scene loop, the replay mode, the title's
//   choices, the frame period and the presentation's surfaces);
// - the area-5 mid-boss's shell origin, written just before each read in the
//   same gun step, so never carried.

// The message window's text up to each line's end; the bytes past it are
// never read.
void mix_message_window(Mix& mix)
{
    mix(message_length);
    mix(message_cursor);
    mix(message_wait);
    // set with each message and read only while one shows: before the
    // stage's first they hold what an earlier stage left
    if (message_length != 0) {
        mix(message_x);
        mix(message_y);
    }
    for (const auto& line : message_lines) {
        size_t length = strnlen(line, sizeof line);
        mix(length);
        for (size_t i = 0; i < length; ++i) mix(line[i]);
    }
}

void mix_stage_event(Mix& mix, const StageEvent& e)
{
    mix(slot_of(e.owner, enemy_table));
    mix(slot_of(e.owner_part, enemy_part_table));
    mix(e.state);
    mix(e.age);
    mix(e.kind);
    mix(e.x);
    mix(e.y);
    mix(e.angle);
    mix(e.blend_mode);
    mix(e.blend_value);
    mix(e.scale);
    mix(e.param1);
    mix(e.param2);
    mix(e.offset_x);
    mix(e.offset_y);
    mix(e.cull_size);
    mix(e.frame);
    mix(e.overlay_alpha);
    mix(e.overlay_red);
    mix(e.overlay_green);
    mix(e.overlay_blue);
}

uint32_t digest_stage()
{
    Mix mix;
    mix(stage_id);
    mix(difficulty);
    mix(frame_counter);
    mix(clear_timer);
    mix(stage_clear_state);
    mix(fade_alpha);
    mix(input_block);
    mix(paused);
    mix(pause_locked);
    mix(leave_stage);
    mix(stage_exit_reason);
    mix(stage_finished);
    mix(banner_event);
    mix(energy_alarm_level);
    mix(boss_count);
    mix(screen_flash);
    mix(respawn_hold);
    mix(master_enemy_index);
    mix(scripted_input);
    mix(scripted_actions);
    mix(boss_script_state);
    mix(boss_script_value);
    mix(boss_k32_area1_work);
    // the count stays from frame to frame; the values are rebuilt every
    // step and shown by the status strip
    mix(boss_gauge_count);
    mix(boss_gauge_value);
    mix(boss_gauge_max);
    mix(time_out_fade);
    mix(hud_hidden);
    mix(staff_roll_running);
    mix(staff_roll_enemy);
    mix(staff_roll_skipped);
    // progress the options file keeps: a playback finds it as earlier runs
    // left it, and only the staff roll reads it (once set, CANCEL ends the
    // roll) and sets it, so it counts from the roll's start
    if (staff_roll_enemy >= 0) mix(ending_seen);
    mix(tutorial_item_latch);
    mix(tutorial_counter);
    mix(tutorial_robot);
    mix(background_layer_shown);
    // the music events end by the slot that plays and its fade
    mix(music_slot);
    mix(music_fading_slot);
    mix(music_fade_level);
    mix_message_window(mix);
    mix(stage_event_count);
    for (int i = 0; i < stage_event_capacity; ++i) {
        const StageEvent& e = stage_events[i];
        // a spawn starts from a fresh record: a free slot passes nothing on
        if (e.state == 0) continue;
        mix(i);
        mix_stage_event(mix, e);
    }
    return mix.fnv.folded();
}

uint32_t digest_player()
{
    Mix mix;
    const PlayerState& p = player;
    mix(p.weapon_type);
    mix(p.draw_cull_size);
    mix(p.hit_radius);
    mix(p.hit_offset_x);
    mix(p.hit_offset_y);
    mix(p.body_half_width);
    mix(p.body_top);
    mix(p.body_bottom);
    mix(p.pilot_index);
    mix(p.player_x);
    mix(p.player_y);
    mix(p.player_vx);
    mix(p.player_vy);
    mix(p.air_state);
    mix(p.robot_energy);
    mix(p.energy_full_flash);
    mix(p.boosting);
    mix(p.flame_frame);
    mix(p.flame_step);
    mix(p.ride_slot);
    mix(p.body_contact);
    mix(p.destroyed_timer);
    mix(p.facing_angle);
    mix(p.knockback_speed);
    mix(p.knockback_angle);
    mix(p.wreck_timer);
    mix(p.time_limit);
    mix(p.wheel_angle);
    mix(p.flight_pose);
    mix(p.wheel_spacing);
    mix(p.wheel_offset_y);
    mix(p.flame_offset_y);
    mix(p.body_bounce);
    mix(p.body_facing);
    mix(p.recoil);
    mix(p.air_time);
    mix(p.landing_bob);
    mix(p.fire_cooldown);
    mix(p.live_omega_count);
    mix(p.omega_limit);
    mix(p.decoy_active);
    mix(p.omega_active);
    mix(p.omega_lock);
    mix(p.shot_hold_timer);
    mix(p.decoy_x);
    mix(p.decoy_y);
    mix(p.arm_x);
    mix(p.arm_y);
    mix(p.arm_pivot_offset_x);
    mix(p.arm_pivot_offset_y);
    mix(p.arm_pivot_x);
    mix(p.arm_pivot_y);
    mix(p.barrel_length);
    mix(p.laser_timer);
    mix(p.laser_angle);
    mix(p.homing_cycle);
    mix(p.fan_spread);
    mix(p.fan_spread_step);
    mix(p.drill_active);
    mix(p.drill_active_last);
    mix(p.energy_field_timer);
    mix(p.arrival_field_timer);
    mix(p.energy_field_slot);
    mix(p.arrival_field_slot);
    mix(p.item_picked);
    // written as the robot is destroyed and read only until the next one
    // arrives: outside that it holds whatever an earlier run left
    if (p.destroyed_timer != 0) mix(p.respawn_point);
    mix(p.switching);
    mix(p.change_hold_counter);
    mix(p.shake_offset_x);
    mix(p.shake_offset_y);
    mix(p.hit_recovery_timer);
    mix(p.last_hit_damage);
    mix(p.energy_use);
    mix(p.energy_regain);
    mix(p.energy_empty_frames);
    mix(p.last_player_x);
    mix(p.last_player_y);
    mix(pilot_expression);
    mix(pilot_blink_timer);
    mix(pilot_expression_hold);
    // the checkpoints stay out: they reach play only as a stage is entered
    // again, through the run state above, and a playback enters its first
    // stage with what an earlier run left in them
    mix_run(mix, run);
    return mix.fnv.folded();
}

uint32_t digest_camera()
{
    Mix mix;
    mix(scroll_x);
    mix(scroll_y);
    mix(view_anchor_x);
    mix(view_anchor_y);
    for (int l = 0; l < 3; ++l) {
        mix(background_scroll_x[l]);
        mix(background_scroll_y[l]);
    }
    mix(screen_shake.active);
    mix(screen_shake.elapsed);
    mix(screen_shake.duration);
    mix(screen_shake.amplitude);
    mix(screen_shake.offset_x);
    mix(screen_shake.offset_y);
    return mix.fnv.folded();
}

void mix_enemy(Mix& mix, const Enemy& e)
{
    mix(slot_of(e.parent, enemy_table));
    mix(e.depth);
    mix(e.prev_x);
    mix(e.prev_y);
    mix(e.x);
    mix(e.y);
    mix(e.anchor_x);
    mix(e.anchor_y);
    mix(e.vx);
    mix(e.vy);
    mix(e.speed);
    mix(e.homing_circle);
    mix(e.hit_y_offset);
    mix(e.airborne);
    mix(e.walker_word);
    mix(e.was_airborne);
    mix(e.landing_pause);
    mix(e.walker_flags);
    mix(e.riding_enemy);
    mix(e.hit_radius);
    mix(e.hit_x);
    mix(e.hit_y);
    mix(e.box_half_width);
    mix(e.box_top);
    mix(e.box_bottom);
    mix(e.solid);
    mix(e.state);
    mix(e.state_timer);
    mix(e.counter);
    mix(e.hp);
    mix(e.hp_max);
    mix(e.cell_column);
    mix(e.cell_row);
    mix(e.spawn_flag);
    mix(e.appear_phase);
    mix(e.score_value);
    mix(e.kind);
    mix(e.heading);
    mix(e.angle);
    mix(e.heading_copy);
    // the picture column: a body that moves right but stops turning its
    // pictures shows only here
    mix(e.frame);
    mix(e.facing);
    mix(e.facing_target);
    mix(e.draw_variant);
    mix(e.brightness);
    mix(e.work_d4);
    mix(e.phase);
    mix(e.direction);
    mix(e.work_d5);
    mix(e.walker_count);
    mix(e.spawn_value);
    mix(e.work_i0);
    mix(e.work_i1);
    mix(e.work_i2);
    mix(e.work_d0);
    mix(e.work_d1);
    mix(e.work_d2);
    mix(e.work_d3);
    mix(e.collision_class);
    mix(e.contact_damage);
    mix(e.rough_radius);
    mix(e.margin_x);
    mix(e.margin_y);
    mix(e.awake);
    mix(e.leave_off_screen);
    mix(e.respawn_delay);
    mix(e.flash);
    mix(e.burn);
    mix(e.burn_glow);
    mix(e.shot_group_guard);
    mix(e.blend_mode);
    mix(e.blend_value);
    mix(e.scale);
    mix(e.target_x);
    mix(e.target_y);
    mix(e.counted_boss);
    mix(e.contact_cooldown);
    mix(e.knock_angle);
    mix(e.part_count_1);
    mix(e.part_count_2);
    mix(e.part_list_1);
    mix(e.part_list_2);
    mix(e.slot);
    mix(e.solid_index);
    mix(e.wipe_flag);
    mix(e.liquid_damage);
    mix(e.far_parts);
}

uint32_t digest_enemies(int& live)
{
    Mix mix;
    mix(enemy_band_high_water);
    // the driver's counts of map-placed kinds decide what the map spawns next
    for (const KindCount& c : live_kind_counts) {
        mix(c.live_now);
        mix(c.live_last);
        mix(c.live_left);
    }
    mix(solid_enemy_list);
    mix(solid_enemy_count);
    for (int i = 0; i < enemy_capacity; ++i) {
        const Enemy& e = enemy_table[i];
        // a placed record of a kind that runs nothing never turns live but holds its slot
        if (e.state == 0 && e.kind < 0) continue;
        ++live;
        mix(i);
        mix_enemy(mix, e);
    }
    return mix.fnv.folded();
}

void mix_part(Mix& mix, const EnemyPart& p)
{
    mix(slot_of(p.owner, enemy_table));
    mix(slot_of(p.parent_part, enemy_part_table));
    mix(p.prev_x);
    mix(p.prev_y);
    mix(p.x);
    mix(p.y);
    mix(p.offset_x);
    mix(p.offset_y);
    mix(p.hit_offset_y);
    mix(p.recoil);
    mix(p.hit_radius);
    mix(p.hit_x);
    mix(p.hit_y);
    mix(p.state);
    mix(p.collidable);
    mix(p.list_index);
    mix(p.owner_slot);
    mix(p.age);
    mix(p.countdown);
    mix(p.hp);
    mix(p.hp_max);
    mix(p.score_value);
    mix(p.kind);
    mix(p.base_angle);
    mix(p.angle);
    mix(p.pose_angle);
    mix(p.lift);
    mix(p.blend_mode);
    mix(p.blend_value);
    mix(p.scale_percent);
    mix(p.frame);
    mix(p.facing);
    mix(p.draw_while_turning);
    mix(p.behind_when_left);
    mix(p.behind_when_right);
    mix(p.brightness);
    mix(p.back_brightness);
    mix(p.reach);
    mix(p.phase);
    mix(p.interval);
    mix(p.counter);
    mix(p.work_i);
    mix(p.work_d);
    mix(p.collision_class);
    mix(p.damage_mode);
    mix(p.seekable);
    mix(p.contact_damage);
    mix(p.rough_radius);
    mix(p.hit_flash);
    mix(p.burn);
    mix(p.burn_scale);
    mix(p.burn_glow);
    mix(p.lifting);
    mix(p.beam_on);
}

uint32_t digest_parts(int& live)
{
    Mix mix;
    for (int i = 0; i < enemy_part_capacity; ++i) {
        const EnemyPart& p = enemy_part_table[i];
        if (p.state == 0) continue;
        ++live;
        mix(i);
        mix_part(mix, p);
    }
    return mix.fnv.folded();
}

void mix_bullet(Mix& mix, const EnemyBullet& b)
{
    mix(b.slot);
    mix(slot_of(b.source, enemy_part_table));
    mix(slot_of(b.parent, enemy_bullet_table));
    mix(b.x);
    mix(b.y);
    mix(b.vx);
    mix(b.vy);
    mix(b.hit_radius);
    mix(b.hit_x);
    mix(b.hit_y);
    mix(b.state);
    mix(b.frame_counter);
    mix(b.kind);
    mix(b.angle);
    mix(b.picture_angle);
    mix(b.anim_frame);
    mix(b.speed);
    mix(b.spawn_speed);
    mix(b.param);
    mix(b.anim_interval);
    mix(b.sub_param);
    mix(b.spawn_value);
    mix(b.work1);
    mix(b.work2);
    mix(b.blend_mode);
    mix(b.blend_value);
    mix(b.damage);
    mix(b.pierce_damage);
    mix(b.scale);
    mix(b.terrain_mode);
    mix(b.collision_size);
    mix(b.harmful);
    mix(b.cull_margin);
    mix(b.view_margin);
    mix(b.beam_mode);
    mix(b.length);
    mix(b.beam_offset);
    mix(b.target_x);
    mix(b.target_y);
    mix(b.beam_picture);
    mix(b.beam_half_width);
    mix(b.spawn_x);
    mix(b.spawn_y);
    mix(b.spawn_angle);
    mix(b.age);
    mix(b.work_b0);
}

uint32_t digest_bullets(int& live)
{
    Mix mix;
    mix(enemy_bullet_high_water);
    for (int i = 0; i < enemy_bullet_capacity; ++i) {
        const EnemyBullet& b = enemy_bullet_table[i];
        if (b.state == 0) continue;
        ++live;
        mix(i);
        mix_bullet(mix, b);
    }
    return mix.fnv.folded();
}

void mix_projectile(Mix& mix, const HeavyProjectile& p)
{
    mix(p.x);
    mix(p.y);
    mix(p.vx);
    mix(p.vy);
    mix(p.hit_radius);
    mix(p.hit_x);
    mix(p.hit_y);
    mix(p.state);
    mix(p.frame_counter);
    mix(p.hp);
    mix(p.kind);
    mix(p.angle);
    mix(p.sprite_angle);
    mix(p.anim_frame);
    mix(p.brightness);
    mix(p.speed);
    mix(p.phase);
    mix(p.param);
    mix(p.counter);
    mix(p.work_angle);
    mix(p.spawn_value);
    mix(p.work1);
    mix(p.work2);
    mix(p.collides);
    mix(p.collision_size);
    mix(p.collision_class);
    mix(p.damage);
    mix(p.pierce_damage);
    mix(p.cull_margin);
    mix(p.view_margin);
    mix(p.flash);
    mix(p.burn);
    mix(p.burn_scale);
    mix(p.burn_glow);
}

uint32_t digest_projectiles(int& live)
{
    Mix mix;
    mix(heavy_projectile_high_water);
    for (int i = 0; i < heavy_projectile_capacity; ++i) {
        const HeavyProjectile& p = heavy_projectile_table[i];
        if (p.state == 0) continue;
        ++live;
        mix(i);
        mix_projectile(mix, p);
    }
    return mix.fnv.folded();
}

void mix_effect(Mix& mix, const Effect& e)
{
    mix(e.state);
    mix(e.age);
    mix(e.kind);
    mix(e.frame);
    mix(e.phase);
    mix(e.hold);
    mix(e.tick_rate);
    mix(e.work_a);
    mix(e.work_b);
    mix(e.work_c);
    mix(e.picture_angle);
    mix(e.direction);
    mix(e.x);
    mix(e.y);
    mix(e.speed);
    mix(e.vx);
    mix(e.vy);
    mix(e.blend_mode);
    mix(e.blend_value);
    mix(e.scale);
    mix(e.deceleration);
    mix(e.decelerating);
    mix(e.view_size);
    mix(e.keep_margin);
}

uint32_t digest_effects(int& live)
{
    Mix mix;
    mix(effect_layer_high_water);
    for (int i = 0; i < effect_capacity; ++i) {
        const Effect& e = effect_table[i];
        if (e.state == 0) {
            // a free slot passes its keep margin on to the next particle
            if (e.keep_margin != 0) {
                mix(i);
                mix(e.keep_margin);
            }
            continue;
        }
        ++live;
        mix(i);
        mix_effect(mix, e);
    }
    return mix.fnv.folded();
}

void mix_aux(Mix& mix, const AuxObject& a)
{
    mix(a.state);
    mix(a.counter);
    mix(a.kind);
    mix(a.change_timer);
    mix(a.x);
    mix(a.y);
    mix(a.vy);
    mix(a.overlay_mode);
    mix(a.overlay_frame);
    mix(a.overlay_strength);
    mix(a.overlay_offset_y);
    mix(a.cell_column);
    mix(a.cell_row);
    mix(a.box_half_width);
    mix(a.box_top);
    mix(a.box_bottom);
    mix(a.falls);
    mix(a.ride_slot);
    mix(a.pickup_radius);
    mix(a.margin_x);
    mix(a.margin_y);
}

uint32_t digest_aux(int& live)
{
    Mix mix;
    mix(aux_object_count);
    for (int i = 0; i < aux_object_capacity; ++i) {
        const AuxObject& a = aux_objects[i];
        if (a.state == 0) continue;
        ++live;
        mix(i);
        mix_aux(mix, a);
    }
    return mix.fnv.folded();
}

void mix_shot(Mix& mix, int i)
{
    const PlayerShotTable& s = player_shots;
    mix(s.state[i]);
    mix(s.pending_state[i]);
    mix(s.kind[i]);
    mix(s.x[i]);
    mix(s.y[i]);
    mix(s.heading[i]);
    mix(s.angle[i]);
    mix(s.damage[i]);
    mix(s.speed[i]);
    mix(s.vx[i]);
    mix(s.vy[i]);
    mix(s.circle_radius[i]);
    mix(s.circle_offset_x[i]);
    mix(s.circle_offset_y[i]);
    mix(s.terrain_half_width[i]);
    mix(s.terrain_half_height[i]);
    mix(s.circle_multiplier[i]);
    mix(s.view_margin[i]);
    mix(s.rough_radius[i]);
    mix(s.counter[i]);
    mix(s.frame[i]);
    mix(s.blend_mode[i]);
    mix(s.blend_value[i]);
    mix(s.scale[i]);
    mix(s.muzzle_scale[i]);
    mix(s.param_a[i]);
    mix(s.param_c[i]);
    mix(s.param_b[i]);
    mix(s.work_a[i]);
    mix(s.work_b[i]);
    mix(s.work_c[i]);
    mix(s.work_d[i]);
    mix(s.ends_on_hit[i]);
    mix(s.can_hit[i]);
    mix(s.spawn_x[i]);
    mix(s.spawn_y[i]);
    mix(s.spawn_angle[i]);
    mix(s.age[i]);
    mix(s.vanish_started[i]);
    mix(s.beam_width[i]);
    mix(s.beam[i]);
    mix(s.beam_length[i]);
    mix(s.end_x[i]);
    mix(s.end_y[i]);
    mix(s.seek_mode[i]);
    mix(s.seek_x[i]);
    mix(s.seek_y[i]);
    mix(s.kill_through[i]);
    mix(s.block_hp[i]);
    mix(s.glow[i]);
    mix(s.block_radius[i]);
    mix(s.block_offset_x[i]);
    mix(s.mirror[i]);
    mix(s.burn[i]);
    mix(s.group[i]);
}

uint32_t digest_shots(int& live)
{
    Mix mix;
    mix(player_shot_high_water);
    mix(emp_active);
    for (int i = 0; i < PLAYER_SHOT_CAPACITY; ++i) {
        if (player_shots.state[i] == 0) continue;
        ++live;
        mix(i);
        mix_shot(mix, i);
    }
    return mix.fnv.folded();
}

uint32_t digest_terrain()
{
    Mix mix;
    mix(map_width);
    mix(map_height);
    for (int r = 0; r < map_height && r < map_grid_rows; ++r) {
        for (int c = 0; c < map_width && c < map_grid_columns; ++c) {
            mix(tile_collision[r][c]);
            mix(tile_durability[r][c]);
            mix(tile_hp[r][c]);
            mix(chip_map[1][r][c]);
            mix(map_enemy_id[r][c]);
            mix(map_respawn_timer[r][c]);
            mix(map_respawn_delay[r][c]);
        }
    }
    return mix.fnv.folded();
}

}  // namespace

FrameDigest digest_world()
{
    FrameDigest d{};
    for (int& l : d.live) l = -1;
    auto pool = [&d](DigestGroup g, uint32_t (*digest)(int&)) {
        d.live[g] = 0;
        d.value[g] = digest(d.live[g]);
    };
    d.value[group_rand] = sys_get_rand_state();
    d.value[group_stage] = digest_stage();
    d.value[group_player] = digest_player();
    d.value[group_score] = static_cast<uint32_t>(run.score);
    d.value[group_camera] = digest_camera();
    pool(group_enemies, digest_enemies);
    pool(group_parts, digest_parts);
    pool(group_bullets, digest_bullets);
    pool(group_projectiles, digest_projectiles);
    pool(group_effects, digest_effects);
    pool(group_aux, digest_aux);
    pool(group_shots, digest_shots);
    d.value[group_terrain] = digest_terrain();
    return d;
}

std::string digest_header()
{
    std::string header = "frame";
    for (const char* name : digest_group_names) header += std::string(" ") + name;
    return header;
}

std::string format_digest(int frame, const FrameDigest& digest)
{
    std::string line = std::to_string(frame);
    char column[32];
    for (int g = 0; g < digest_group_count; ++g) {
        if (g == group_score)
            std::snprintf(column, sizeof column, " %u", digest.value[g]);
        else if (digest.live[g] >= 0)
            std::snprintf(column, sizeof column, " %d:%08x", digest.live[g], digest.value[g]);
        else
            std::snprintf(column, sizeof column, " %08x", digest.value[g]);
        line += column;
    }
    return line;
}
