#pragma once

#include <algorithm>
#include <cstring>

#include <gtest/gtest.h>

#include "core/geometry/terrain.h"
#include "core/stage/stage_event.h"
#include "core/stage/stage_state.h"
#include "core/world/heavy_projectile.h"
#include "core/world/player_state.h"
#include "enemies/driver/enemy_update.h"
#include "support/opposition_fixture.h"

// The opposition's world in a stage of area 2 or 3 (the fixture names it),
// a floor along row 10 (solid from y 160), the robot standing on it at
// (224, 136) with its aim point there, three robots left (intervals not
// stretched), frame 0 of the stage and no liquid line.
class AreaWorld : public OppositionTest {
protected:
    static constexpr int floor_row = 10;
    static constexpr int still_surface_slot = 900;

    explicit AreaWorld(short stage) : stage_(stage) {}
    void SetUp() override
    {
        OppositionTest::SetUp();
        stage_id = stage_;
        std::memset(tile_collision, 0, sizeof tile_collision);
        for (int c = 0; c < map_width; ++c) tile_collision[floor_row][c] = 1;
        run.robots_remaining = 3;
        player.player_y = 136;
        player.hit_offset_x = 0;
        player.hit_offset_y = 0;
        frame_counter = 0;
        master_enemy_index = -1;
    }
    void TearDown() override
    {
        std::memset(tile_collision, 0, sizeof tile_collision);
        std::memset(tile_durability, 0, sizeof tile_durability);
        std::memset(tile_hp, 0, sizeof tile_hp);
        clear_solid_list();
        master_enemy_index = -1;
        frame_counter = 0;
        OppositionTest::TearDown();
    }
    static void run_frames(Enemy& e, int n)
    {
        for (int i = 0; i < n; ++i) update_enemy(e, 0);
    }
    // The lowest and highest y an enemy reaches over its next `frames` frames.
    struct YRange {
        double low = 1e9, high = -1e9;
    };
    static YRange y_range_over(Enemy& e, int frames)
    {
        YRange r;
        for (int i = 0; i < frames; ++i) {
            update_enemy(e, 0);
            r.low = std::min(r.low, e.y);
            r.high = std::max(r.high, e.y);
        }
        return r;
    }
    static void clear_solid_list()
    {
        for (short& s : solid_enemy_list) s = -1;
        solid_enemy_count = 0;
    }
    // The solid list emptied, then a hittable solid block at (x, y), its box
    // half_width across, 8 up and 8 down, awake and standing still, put in it.
    static Enemy& lone_solid_block(double x, double y, int hp, short half_width)
    {
        clear_solid_list();
        Enemy& b = live_enemy(x, y, hp);
        b.awake = 1;
        b.box_half_width = half_width;
        b.box_top = 8;
        b.box_bottom = 8;
        b.target_x = b.x;
        b.target_y = b.y;
        register_solid_enemy(b);
        return b;
    }
    static const EnemyPart& part(const Enemy& e, int list, int position)
    {
        return enemy_part_table[list == 1 ? e.part_list_1[static_cast<size_t>(position)]
                                          : e.part_list_2[static_cast<size_t>(position)]];
    }
    // A liquid surface that stays at y: a record the test never updates,
    // registered as the stage's liquid line.
    static void still_surface(double y)
    {
        Enemy& m = enemy_table[still_surface_slot];
        m.state = enemy_live;
        m.kind = 24;
        m.y = y;
        master_enemy_index = still_surface_slot;
    }
    static int events_of_kind(int kind, const StageEvent** last)
    {
        int n = 0;
        for (const StageEvent& s : stage_events)
            if (s.state != 0 && s.kind == kind) {
                ++n;
                *last = &s;
            }
        return n;
    }
    // The first live record of a kind in the band from slot 480, or null.
    static Enemy* in_upper_band(int kind)
    {
        for (int s = enemy_band_start[3]; s < enemy_band_end[3]; ++s)
            if (enemy_table[s].state != enemy_free && enemy_table[s].kind == kind) return &enemy_table[s];
        return nullptr;
    }
    // A respawning kind just destroyed at (x, y) in the band from slot 480:
    // once the stage's boss is down (clear state above 0) its explosion frees
    // it; else it waits hidden (state 4, frame -1, its timer from 1), the
    // alert at (x, 0) with alert_param on the frame 48 before the
    // wait ends, then the successor of its kind in the next slot at (x, y).
    // While a boss holds the respawns it waits on with no alert. Where
    // parts_gone is set, none of its parts is left by then.
    struct RespawnWait {
        short clear_state, hold;
        bool comes_back;
        int wait;
        short alert_param;
        int kind;
        double x, y;
        bool parts_gone;
    };
    static void expect_respawn(Enemy& e, const RespawnWait& w)
    {
        stage_clear_state = w.clear_state;
        respawn_hold = w.hold;
        update_enemy(e, 0);   // the explosion
        if (w.clear_state > 0) {
            EXPECT_EQ(e.state, enemy_free);
            return;
        }
        ASSERT_EQ(e.state, enemy_waiting);
        EXPECT_EQ(e.frame, -1);
        EXPECT_EQ(e.state_timer, 1);
        const StageEvent* alert = nullptr;
        run_frames(e, w.wait - 48 - 1);
        if (w.parts_gone) {
            EXPECT_EQ(live_parts_of(e), 0);
        }
        EXPECT_EQ(events_of_kind(9, &alert), 0);
        update_enemy(e, 0);
        if (!w.comes_back) {
            EXPECT_EQ(events_of_kind(9, &alert), 0);
            run_frames(e, 200);
            EXPECT_EQ(e.state, enemy_waiting);
            EXPECT_EQ(e.state_timer, 1);
            return;
        }
        ASSERT_EQ(events_of_kind(9, &alert), 1);
        EXPECT_DOUBLE_EQ(alert->x, w.x);
        EXPECT_DOUBLE_EQ(alert->y, 0);
        EXPECT_EQ(alert->param1, w.alert_param);
        run_frames(e, 48);
        EXPECT_EQ(e.state, enemy_waiting);
        update_enemy(e, 0);
        EXPECT_EQ(e.state, enemy_free);
        const Enemy& next = enemy_table[e.slot + 1];
        EXPECT_EQ(next.kind, w.kind);
        EXPECT_EQ(next.state, enemy_spawned);
        EXPECT_DOUBLE_EQ(next.x, w.x);
        EXPECT_DOUBLE_EQ(next.y, w.y);
    }
    // Runs a waiting record's frames, at most `frames`, until it leaves the
    // wait (freed for its successor, or back itself): the frame from 1 its
    // alert comes on, the frame it leaves the wait, and the alert. A boss
    // holds the respawns over the first hold_frames frames.
    struct WaitTimes {
        int alert_at = -1;
        int back_at = -1;
        const StageEvent* alert = nullptr;
    };
    static WaitTimes time_the_wait(const Enemy& e, int frames, int hold_frames = 0)
    {
        WaitTimes t;
        Enemy& r = enemy_table[e.slot];
        for (int k = 1; k <= frames && t.back_at < 0; ++k) {
            if (hold_frames > 0) respawn_hold = k <= hold_frames ? 1 : 0;
            update_enemy(r, 0);
            if (t.alert_at < 0 && events_of_kind(9, &t.alert) > 0) t.alert_at = k;
            if (r.state != enemy_waiting) t.back_at = k;
        }
        if (hold_frames > 0) respawn_hold = 0;
        return t;
    }
    // Every live effect of a kind has parameter 0, stands still at full
    // size and sits in effect layer 2.
    static void expect_still_in_layer_2(int kind)
    {
        for (int i = 0; i < effect_capacity; ++i) {
            const Effect& f = effect_table[i];
            if (f.state == 0 || f.kind != kind) continue;
            EXPECT_EQ(f.picture_angle, 0) << i;
            EXPECT_EQ(f.direction, 0) << i;
            EXPECT_DOUBLE_EQ(f.speed, 0) << i;
            EXPECT_DOUBLE_EQ(f.scale, 1.0) << i;
            EXPECT_GE(i, effect_layer_start[2]) << i;
        }
    }
    static int live_heavy_of_kind(int kind)
    {
        return live_in(heavy_projectile_table, [kind](const HeavyProjectile& h) { return h.kind == kind; });
    }
    static int effects_at(int kind, double x, double y)
    {
        return live_in(effect_table, [=](const Effect& f) { return f.kind == kind && f.x == x && f.y == y; });
    }

private:
    short stage_;
};

// Stage 5 (area 2) and stage 9 (area 3).
class Area2World : public AreaWorld {
protected:
    Area2World() : AreaWorld(5) {}
};
class Area3World : public AreaWorld {
protected:
    Area3World() : AreaWorld(9) {}
};
