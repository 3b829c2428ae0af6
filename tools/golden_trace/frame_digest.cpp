#include "frame_digest.h"

#include <cstdio>
#include <cstring>

#include "core/effects/effect.h"
#include "core/geometry/terrain.h"
#include "core/stage/camera.h"
#include "core/stage/screen_shake.h"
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
    void add_bits(uint64_t bits)
    {
        for (int i = 0; i < 8; ++i) {
            hash_ = (hash_ ^ (bits >> (8 * i) & 0xFF)) * 1099511628211ull;
        }
    }
    uint64_t hash_ = 14695981039346656037ull;
};

// Overloads that take every integer width without a cast at each call.
struct Mix {
    Fnv fnv;
    void operator()(double v) { fnv.add(v); }
    void operator()(int64_t v) { fnv.add(v); }
    void operator()(int v) { fnv.add(static_cast<int64_t>(v)); }
    void operator()(short v) { fnv.add(static_cast<int64_t>(v)); }
    void operator()(uint8_t v) { fnv.add(static_cast<int64_t>(v)); }
};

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
    mix(leave_stage);
    mix(stage_exit_reason);
    mix(boss_count);
    mix(screen_flash);
    mix(respawn_hold);
    mix(master_enemy_index);
    mix(stage_event_count);
    for (int i = 0; i < stage_event_capacity; ++i) {
        const StageEvent& e = stage_events[i];
        if (e.state == 0) continue;
        mix(i);
        mix(e.kind);
        mix(e.state);
        mix(e.age);
        mix(e.x);
        mix(e.y);
    }
    return mix.fnv.folded();
}

uint32_t digest_player()
{
    Mix mix;
    const PlayerState& p = player;
    mix(p.player_x);
    mix(p.player_y);
    mix(p.player_vx);
    mix(p.player_vy);
    mix(p.air_state);
    mix(p.air_time);
    mix(p.boosting);
    mix(p.body_facing);
    mix(p.facing_angle);
    mix(p.destroyed_timer);
    mix(p.ride_slot);
    mix(p.knockback_speed);
    mix(p.hit_recovery_timer);
    mix(p.switching);
    mix(p.weapon_type[0]);
    mix(p.weapon_type[1]);
    mix(p.fire_cooldown[0]);
    mix(p.fire_cooldown[1]);
    for (int e : p.robot_energy) mix(e);
    mix(run.current_robot);
    mix(run.party_slot);
    mix(run.party_size);
    mix(run.robots_remaining);
    for (int hp : run.robot_hp) mix(hp);
    for (const auto& charges : run.omega_charges) {
        mix(charges[0]);
        mix(charges[1]);
    }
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

uint32_t digest_enemies(int& live)
{
    Mix mix;
    for (short h : enemy_band_high_water) mix(h);
    for (int i = 0; i < enemy_capacity; ++i) {
        const Enemy& e = enemy_table[i];
        // a placed record of a kind that runs nothing never turns live but holds its slot
        if (e.state == 0 && e.kind < 0) continue;
        ++live;
        mix(i);
        mix(e.kind);
        mix(e.state);
        mix(e.x);
        mix(e.y);
        mix(e.vx);
        mix(e.vy);
        mix(e.hp);
        mix(e.angle);
        mix(e.facing);
        // the picture column: a body that moves right but stops turning its
        // pictures shows only here
        mix(e.frame);
        mix(e.state_timer);
        mix(e.counter);
    }
    return mix.fnv.folded();
}

uint32_t digest_parts(int& live)
{
    Mix mix;
    for (int i = 0; i < enemy_part_capacity; ++i) {
        const EnemyPart& p = enemy_part_table[i];
        if (p.state == 0) continue;
        ++live;
        mix(i);
        mix(p.kind);
        mix(p.state);
        mix(p.owner_slot);
        mix(p.x);
        mix(p.y);
        mix(p.angle);
        mix(p.hp);
    }
    return mix.fnv.folded();
}

uint32_t digest_bullets(int& live)
{
    Mix mix;
    for (short h : enemy_bullet_high_water) mix(h);
    for (int i = 0; i < enemy_bullet_capacity; ++i) {
        const EnemyBullet& b = enemy_bullet_table[i];
        if (b.state == 0) continue;
        ++live;
        mix(i);
        mix(b.kind);
        mix(b.state);
        mix(b.x);
        mix(b.y);
        mix(b.vx);
        mix(b.vy);
        mix(b.angle);
    }
    return mix.fnv.folded();
}

uint32_t digest_projectiles(int& live)
{
    Mix mix;
    for (short h : heavy_projectile_high_water) mix(h);
    for (int i = 0; i < heavy_projectile_capacity; ++i) {
        const HeavyProjectile& p = heavy_projectile_table[i];
        if (p.state == 0) continue;
        ++live;
        mix(i);
        mix(p.kind);
        mix(p.state);
        mix(p.x);
        mix(p.y);
        mix(p.vx);
        mix(p.vy);
        mix(p.angle);
    }
    return mix.fnv.folded();
}

uint32_t digest_effects(int& live)
{
    Mix mix;
    for (short h : effect_layer_high_water) mix(h);
    for (int i = 0; i < effect_capacity; ++i) {
        const Effect& e = effect_table[i];
        if (e.state == 0) continue;
        ++live;
        mix(i);
        mix(e.kind);
        mix(e.state);
        mix(e.age);
        mix(e.frame);
        mix(e.x);
        mix(e.y);
    }
    return mix.fnv.folded();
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
        mix(a.kind);
        mix(a.state);
        mix(a.counter);
        mix(a.x);
        mix(a.y);
    }
    return mix.fnv.folded();
}

uint32_t digest_shots(int& live)
{
    Mix mix;
    for (short h : player_shot_high_water) mix(h);
    for (int i = 0; i < PLAYER_SHOT_CAPACITY; ++i) {
        if (player_shots.state[i] == 0) continue;
        ++live;
        mix(i);
        mix(player_shots.kind[i]);
        mix(player_shots.state[i]);
        mix(player_shots.x[i]);
        mix(player_shots.y[i]);
        mix(player_shots.angle[i]);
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
            mix(tile_hp[r][c]);
            mix(chip_map[1][r][c]);
            mix(map_enemy_id[r][c]);
            mix(map_respawn_timer[r][c]);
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
