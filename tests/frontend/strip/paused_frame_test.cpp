// The picture of the paused stage: which records it draws (each pass walks
// its band from the band's first slot up to the band's high-water level),
// each exactly once, and only while the clear timer is at most 160.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/assets/asset_tables.h"
#include "core/drawing/frame.h"
#include "core/drawing/world_drawing.h"
#include "core/effects/effect.h"
#include "core/stage/camera.h"
#include "core/stage/stage_event.h"
#include "core/stage/stage_state.h"
#include "core/settings/options.h"
#include "core/world/aux_object.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "core/world/heavy_projectile.h"
#include "core/world/player_shots.h"
#include "core/world/scene_state.h"
#include "frontend/strip/status_strip.h"
#include "support/drawn_requests.h"
#include "support/front_end_fixture.h"

namespace {

// Selects which record table place() fills and take_away() clears; each kind has its own table and
// its own high-water bookkeeping, one array of band levels for enemies and effects, two halves for
// shots, heavy projectiles and bullets, and a single count for aux objects.
enum Kind { enemy, effect, shot, aux, heavy, bullet };

// A record alone at `slot`, in view at (x, y), with the state given; the
// high-water level of its band (absolute, one past the last slot walked)
// set to `high_water`, the other bands walking from their first slot
// up to `other_bands` (0: empty).
struct Placed {
    Kind kind;
    int slot;
    short state;
    short high_water;
    // For the two-half tables this is the other half's high water; e.g. shot slot 50 with high
    // water 0 and other_bands 256 checks that half 1 walking up to 256 still leaves slot 50 in
    // half 0 undrawn.
    short other_bands;
};

// Each test starts from an opened program with every band empty, so draw_paused_world can only
// draw the one record a case places.
class PausedPicture : public FrontEnd {
protected:
    void SetUp() override
    {
        // Stage 1, no scroll and a clear timer of 0 (at most 160, so the world is drawn);
        // setpiece_layer 0 is the default layer that TheSetPiecesAreDrawnOnceAtTheirLayer varies.
        FrontEnd::SetUp();
        open_program();
        stage_id = 1;
        clear_timer = 0;
        fast_forward_phase = 0;
        scroll_x = scroll_y = 0;
        setpiece_layer = 0;
        master_enemy_index = -1;
        empty_bands();
    }

    // Every band's high water is set to its own first slot, so the walk from that slot to the high
    // water covers nothing; the second halves start at their absolute first slot rather than 0
    // because the levels are absolute.
    static void empty_bands()
    {
        for (int b = 0; b < enemy_band_count; ++b) enemy_band_high_water[b] = static_cast<short>(enemy_band_start[b]);
        for (int l = 0; l < effect_layer_count; ++l)
            effect_layer_high_water[l] = static_cast<short>(effect_layer_start[l]);
        player_shot_high_water[0] = 0;
        player_shot_high_water[1] = player_shot_band_1_start;
        aux_object_count = 0;
        heavy_projectile_high_water[0] = 0;
        heavy_projectile_high_water[1] = heavy_projectile_half;
        enemy_bullet_high_water[0] = 0;
        enemy_bullet_high_water[1] = enemy_bullet_half;
    }

    // Fills in the record and its band; gives back what drawing it alone asks for.
    static std::vector<std::string> place(const Placed& p, double x, double y)
    {
        const int i = p.slot;
        switch (p.kind) {
        // The table keeps the case's state, but a copy forced to state 2 is drawn alone, so even a
        // state-0 case that expects no drawing gets a reference picture to count.
        case enemy: {
            Enemy& e = enemy_table[i];
            e = Enemy{};
            e.slot = static_cast<short>(i);
            e.state = p.state;
            e.awake = 1;
            e.appear_phase = 0;
            e.scale = 100;
            e.depth = 1.0;
            e.frame = 0;
            e.rough_radius = 16;
            e.x = x;
            e.y = y;
            int band = 0;
            while (band + 1 < enemy_band_count && i >= enemy_band_start[band + 1]) ++band;
            for (int b = 0; b < enemy_band_count; ++b)
                enemy_band_high_water[b] = b == band ? p.high_water : static_cast<short>(p.other_bands);
            Enemy shown = e;
            shown.state = 2;
            return requests_of_call([&] { draw_enemy(shown); });
        }
        case effect: {
            Effect& e = effect_table[i];
            e = Effect{};
            e.state = p.state;
            e.x = x;
            e.y = y;
            e.view_size = 16;
            e.scale = 1.0;
            int layer = 0;
            while (layer + 1 < effect_layer_count && i >= effect_layer_start[layer + 1]) ++layer;
            for (int l = 0; l < effect_layer_count; ++l)
                effect_layer_high_water[l] = l == layer ? p.high_water : static_cast<short>(p.other_bands);
            // draw_effect takes an index and reads the table itself, so the state is set to 2 only
            // for the lone drawing and then put back to the case's state.
            short kept = e.state;
            e.state = 2;
            std::vector<std::string> alone = requests_of_call([&] { draw_effect(i); });
            e.state = kept;
            return alone;
        }
        case shot: {
            PlayerShotTable& t = player_shots;
            t.state[i] = 2;
            t.x[i] = x;
            t.y[i] = y;
            t.rough_radius[i] = 16;
            t.kind[i] = 0;
            t.frame[i] = 0;
            t.scale[i] = 100;
            t.end_x[i][0] = -1000000;
            t.muzzle_scale[i] = 0;
            // The shot is drawn while its state is 2; only afterwards do its state and both half
            // levels take the case's values, so the lone drawing does not depend on them.
            std::vector<std::string> alone = requests_of_call([&] { draw_player_shot(i); });
            t.state[i] = p.state;
            int band = i >= player_shot_band_1_start ? 1 : 0;
            player_shot_high_water[band] = p.high_water;
            player_shot_high_water[1 - band] = p.other_bands;
            return alone;
        }
        case aux: {
            AuxObject& a = aux_objects[i];
            a = AuxObject{};
            a.state = 2;
            a.x = x;
            a.y = y;
            a.margin_x = a.margin_y = -1;
            std::vector<std::string> alone = requests_of_call([&] { draw_aux_object(i); });
            a.state = p.state;
            // Aux objects have one band, so the count itself is the high water: slot 5 with count
            // 6 is walked, with count 5 it is not.
            aux_object_count = p.high_water;
            return alone;
        }
        case heavy: {
            HeavyProjectile& r = heavy_projectile_table[i];
            r = HeavyProjectile{};
            r.state = p.state;
            r.x = x;
            r.y = y;
            r.cull_margin = 16;
            r.anim_frame = 0;
            r.brightness = 85;
            // The half is chosen by the slot alone; the case's high water goes to that half and
            // other_bands to the other.
            int half = i >= heavy_projectile_half ? 1 : 0;
            heavy_projectile_high_water[half] = p.high_water;
            heavy_projectile_high_water[1 - half] = p.other_bands;
            HeavyProjectile shown = r;
            shown.state = 2;
            return requests_of_call([&] { draw_heavy_projectile(shown); });
        }
        case bullet: {
            EnemyBullet& b = enemy_bullet_table[i];
            b = EnemyBullet{};
            b.state = p.state;
            b.x = x;
            b.y = y;
            b.cull_margin = 16;
            b.blend_value = 255;
            b.beam_mode = 0;
            b.beam_picture = -1;
            b.anim_frame = 0;
            b.frame_counter = 5;
            b.age = 20;
            b.scale = 100;
            int half = i >= enemy_bullet_half ? 1 : 0;
            enemy_bullet_high_water[half] = p.high_water;
            enemy_bullet_high_water[1 - half] = p.other_bands;
            EnemyBullet shown = b;
            shown.state = 2;
            return requests_of_call([&] { draw_enemy_bullet(shown); });
        }
        }
        // Reached only for a value outside Kind; every listed kind returns from its case.
        return {};
    }

    // Shots live in parallel arrays, so only their state is cleared; the band reset afterwards
    // keeps one case's levels from carrying into the next.
    static void take_away(const Placed& p)
    {
        switch (p.kind) {
        case enemy: enemy_table[p.slot] = Enemy{}; break;
        case effect: effect_table[p.slot] = Effect{}; break;
        case shot: player_shots.state[p.slot] = 0; break;
        case aux: aux_objects[p.slot] = AuxObject{}; break;
        case heavy: heavy_projectile_table[p.slot] = HeavyProjectile{}; break;
        case bullet: enemy_bullet_table[p.slot] = EnemyBullet{}; break;
        }
        empty_bands();
    }

    // How often the paused picture asks for the record's own picture.
    static int times_drawn(const std::vector<std::string>& alone)
    {
        auto turn = std::find_if(alone.begin(), alone.end(), [](const std::string& l) { return l.rfind("turn ", 0) == 0; });
        EXPECT_NE(turn, alone.end()) << "the record draws nothing by itself";
        if (turn == alone.end()) return -1;
        std::vector<std::string> paused = requests_of_call([] { draw_paused_world(); });
        return static_cast<int>(std::count(paused.begin(), paused.end(), *turn));
    }
};

}  // namespace

TEST_F(PausedPicture, EachBandIsWalkedFromItsFirstSlotToItsHighWater)
{
    struct Case {
        Placed placed;
        int drawn;
    };
    const Case cases[] = {
        // enemies: the reserved band 0-3 with the background, then 4-159, 160-479, 480-799, 800-959
        {{enemy, 0, 2, 1, 0}, 1},
        {{enemy, 3, 2, 4, 0}, 1},
        {{enemy, 3, 2, 3, 0}, 0},
        {{enemy, 4, 2, 5, 0}, 1},
        {{enemy, 4, 2, 4, 0}, 0},
        {{enemy, 4, 0, 5, 0}, 0},
        {{enemy, 159, 2, 160, 0}, 1},
        {{enemy, 160, 2, 161, 0}, 1},
        {{enemy, 479, 2, 480, 0}, 1},
        {{enemy, 479, 2, 479, 0}, 0},
        {{enemy, 480, 2, 481, 0}, 1},
        {{enemy, 799, 2, 800, 0}, 1},
        {{enemy, 800, 2, 801, 0}, 1},
        {{enemy, 959, 2, 960, 0}, 1},
        {{enemy, 959, 2, 959, 0}, 0},
        // effects: layers from 0, 256 and 1300, only those in state 2
        {{effect, 0, 2, 1, 0}, 1},
        {{effect, 0, 0, 1, 0}, 0},
        {{effect, 255, 2, 256, 0}, 1},
        {{effect, 255, 2, 255, 0}, 0},
        {{effect, 256, 2, 257, 0}, 1},
        {{effect, 1299, 2, 1300, 0}, 1},
        {{effect, 1300, 2, 1301, 0}, 1},
        {{effect, 1599, 2, 1600, 0}, 1},
        {{effect, 1599, 2, 1599, 0}, 0},
        // player shots: 0-99 and 100-255; a wide other band does not reach into this one
        {{shot, 0, 2, 1, 0}, 1},
        {{shot, 99, 2, 100, 0}, 1},
        {{shot, 99, 2, 99, 0}, 0},
        {{shot, 50, 2, 0, 256}, 0},
        {{shot, 100, 2, 101, 0}, 1},
        {{shot, 100, 2, 100, 100}, 0},
        {{shot, 255, 2, 256, 0}, 1},
        {{shot, 255, 0, 256, 0}, 0},
        // aux objects up to their count
        {{aux, 0, 2, 1, 0}, 1},
        {{aux, 5, 2, 6, 0}, 1},
        {{aux, 5, 2, 5, 0}, 0},
        {{aux, 63, 2, 64, 0}, 1},
        {{aux, 5, 0, 6, 0}, 0},
        // heavy projectiles 0-63 and 64-127
        {{heavy, 0, 2, 1, 0}, 1},
        {{heavy, 63, 2, 64, 0}, 1},
        {{heavy, 63, 2, 63, 0}, 0},
        {{heavy, 30, 2, 0, 128}, 0},
        {{heavy, 64, 2, 65, 0}, 1},
        {{heavy, 64, 2, 64, 64}, 0},
        {{heavy, 127, 2, 128, 0}, 1},
        {{heavy, 64, 0, 65, 0}, 0},
        // enemy bullets 0-127 and 128-255
        {{bullet, 0, 2, 1, 0}, 1},
        {{bullet, 127, 2, 128, 0}, 1},
        {{bullet, 127, 2, 127, 0}, 0},
        {{bullet, 60, 2, 0, 256}, 0},
        {{bullet, 128, 2, 129, 0}, 1},
        {{bullet, 128, 2, 128, 128}, 0},
        {{bullet, 255, 2, 256, 0}, 1},
        {{bullet, 128, 0, 129, 0}, 0},
    };
    // Shifts each case's position, so every case's turn line carries its own coordinates.
    int n = 0;
    for (const Case& c : cases) {
        const Placed& p = c.placed;
        SCOPED_TRACE(::testing::Message() << "kind " << p.kind << " slot " << p.slot << " state " << p.state
                                          << " high water " << p.high_water);
        // e.g. the third case (n 2) stands at (103, 69).
        std::vector<std::string> alone = place(p, 101 + n % 200, 67 + n % 100);
        ++n;
        EXPECT_EQ(times_drawn(alone), c.drawn);
        take_away(p);
    }
}

// The reserved enemy band is drawn once, before the background layer the
// stage chose for it, or after the last layer (3).
TEST_F(PausedPicture, TheSetPiecesAreDrawnOnceAtTheirLayer)
{
    // Layers 0 to 3 are all tried: slot 2 lies in the reserved band (0-3), walked up to 3, and
    // must appear exactly once whichever layer it goes with.
    for (short layer = 0; layer <= 3; ++layer) {
        SCOPED_TRACE(layer);
        setpiece_layer = layer;
        Placed p = {enemy, 2, 2, 3, 0};
        std::vector<std::string> alone = place(p, 140, 90);
        EXPECT_EQ(times_drawn(alone), 1);
        take_away(p);
    }
}

// Up to a clear timer of 160 the play field is selected, marked drawn and
// drawn on; from 161 on nothing of it is touched.
TEST_F(PausedPicture, TheWorldIsDrawnWhileTheClearTimerIsAtMost160)
{
    struct Case {
        int clear;
        int drawn;
    } cases[] = {{0, 1}, {160, 1}, {161, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clear);
        Placed p = {bullet, 3, 2, 4, 0};
        std::vector<std::string> alone = place(p, 150, 80);
        clear_timer = c.clear;
        // Cleared first, so the check below sees only what this case's draw_paused_world calls
        // set.
        playfield_drawn = 0;
        EXPECT_EQ(times_drawn(alone), c.drawn);
        // A second call gives the requests for the clip check; "clip 0,0 448,224" is asked for
        // only when the play field is selected.
        std::vector<std::string> paused = requests_of_call([] { draw_paused_world(); });
        EXPECT_EQ(playfield_drawn, c.drawn);
        EXPECT_EQ(shows(paused, {"clip 0,0 448,224"}), c.drawn == 1);
        clear_timer = 0;
        take_away(p);
    }
}

// Over the paused picture: the stage events up to their count while the
// clear timer is at most 160, then the score line with the run's own best
// score (not the extra areas' best).
TEST_F(PausedPicture, OverlaysShowTheStageEventsAndTheRunsBestScore)
{
    struct Case {
        int slot;
        int state;
        short count;
        int clear;
        int drawn;
    } cases[] = {
        {5, 2, 6, 0, 1}, {5, 2, 5, 0, 0}, {0, 2, 1, 160, 1}, {0, 2, 1, 161, 0}, {31, 2, 32, 0, 1}, {5, 0, 6, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "slot " << c.slot << " count " << c.count << " clear " << c.clear);
        StageEvent& v = stage_events[c.slot];
        v = StageEvent{};
        v.state = 2;
        v.x = 170;
        v.y = 100;
        v.cull_size = 16;
        stage_event_count = c.count;
        // The event is drawn alone while its state is 2 and only then given the case's state, so a
        // state-0 case still has a picture to count.
        std::vector<std::string> alone = requests_of_call([&] { draw_stage_event(c.slot); });
        v.state = c.state;
        clear_timer = c.clear;
        std::vector<std::string> shown = requests_of_call([] { draw_paused_overlays(); });
        auto turn = std::find_if(alone.begin(), alone.end(), [](const std::string& l) { return l.rfind("turn ", 0) == 0; });
        ASSERT_NE(turn, alone.end());
        // The count acts as the high water: slot 5 is drawn with count 6 but not with 5, and slot
        // 0 is drawn at clear timer 160 but not at 161.
        EXPECT_EQ(std::count(shown.begin(), shown.end(), *turn), c.drawn);
        v = StageEvent{};
        stage_event_count = 0;
        clear_timer = 0;
    }
    difficulty = 2;
    frame_counter = 100;
    hud_hidden = 0;
    // Distinct best scores make draw_score(0) and draw_score(1) ask for different lines, so the
    // two checks below tell which best score the overlay drew.
    for (int i = 0; i < 6; ++i) hi_scores[i] = 111111 * (i + 1);
    std::vector<std::string> shown = requests_of_call([] { draw_paused_overlays(); });
    EXPECT_TRUE(shows(shown, requests_of_call([] { draw_score(0); })));
    EXPECT_FALSE(shows(shown, requests_of_call([] { draw_score(1); })));
}
