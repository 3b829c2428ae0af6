// Every stage of the generated data set runs 3,000 frames with its placed
// enemies live while the robot, mended before every frame so it never goes
// down, flies right across the map. The pools must never leak: no enemy
// part outlives its owner, no band of records fills up, and what the view
// has left behind for good is gone. An owner that has set its own state to 0
// keeps its parts until its next update frees them all: such parts count as
// leaked only if they outlive that update.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/geometry/terrain.h"
#include "core/stage/camera.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "core/world/enemy_part.h"
#include "core/world/heavy_projectile.h"
#include "core/world/player_state.h"
#include "enemies/driver/enemy_update.h"
#include "player/robots.h"
#include "support/stage_suite.h"

namespace {

constexpr int frames_per_stage = 3000;
constexpr int check_every = 25;
// Two views' width (448 px each) behind the camera: whatever leaves once it
// is off screen has had many frames to do so by then.
constexpr double far_behind = 2 * 448;

struct Findings {
    int orphan_parts = 0;
    int far_leavers = 0;
    int first_bad_frame = -1;
    int enemies_peak = 0, parts_peak = 0, bullets_peak = 0, projectiles_peak = 0;
    int placed_peak[enemy_band_count] = {};   // live records the map placed, per band
};
Findings found;

void note_bad(int frame)
{
    if (found.first_bad_frame < 0) found.first_bad_frame = frame;
}

// The records that had set their own state to 0 at the end of the last
// frame, each waiting for its next update to free it with its parts.
struct Waiting {
    const Enemy* record;
    short slot;
};
Waiting waiting[enemy_capacity];
int waiting_count = 0;

void mend_robot(int)
{
    for (int r = 0; r < robot_count; ++r)
        if (run.robot_hp[r] > 0) run.robot_hp[r] = robot_max_hp[r];
}

// A part is its owner's while the owner's record holds it in a list; a live
// part whose owner was freed, or whose owner slot now holds another enemy,
// has leaked.
bool part_is_orphan(const EnemyPart& p)
{
    if (p.owner == nullptr) return true;
    const Enemy& o = *p.owner;
    return o.state == enemy_free || o.slot != p.owner_slot;
}

// Set to state 0 and not yet freed: the driver frees it with its parts at
// the start of its next update.
bool awaits_update(const Enemy& e) { return e.state == enemy_free && e.kind >= 0; }

// Every waiting record has had its next update since the last frame: one
// still waiting has left its parts behind it.
void check_waiting(int frame)
{
    for (int i = 0; i < waiting_count; ++i) {
        const Enemy& e = *waiting[i].record;
        if (!awaits_update(e) || e.slot != waiting[i].slot) continue;
        for (const EnemyPart& p : enemy_part_table)
            if (p.state != 0 && p.owner == &e && p.owner_slot == e.slot) {
                ++found.orphan_parts;
                note_bad(frame);
            }
    }
    waiting_count = 0;
    for (const Enemy& e : enemy_table)
        if (awaits_update(e)) waiting[waiting_count++] = {&e, e.slot};
}

void check_pools(int frame)
{
    mend_robot(frame);
    check_waiting(frame);
    if (frame % check_every != 0) return;

    int enemies = 0, parts = 0, bullets = 0, projectiles = 0;
    int placed[enemy_band_count] = {};
    double view_left = -scroll_x;
    for (int b = 0; b < enemy_band_count; ++b) {
        for (int s = enemy_band_start[b]; s < enemy_band_end[b]; ++s)
            placed[b] += enemy_table[s].state != enemy_free && enemy_table[s].cell_column >= 0;
        found.placed_peak[b] = std::max(found.placed_peak[b], placed[b]);
    }
    for (const Enemy& e : enemy_table) {
        if (e.state == enemy_free) continue;
        ++enemies;
        // a placed enemy that leaves once off screen and lies far behind
        // the view cannot be on screen with any part of its own
        if (e.cell_column >= 0 && e.state == enemy_live && e.leave_off_screen == 1 && e.x < view_left - far_behind &&
            is_enemy_outside_margins(e)) {
            ++found.far_leavers;
            note_bad(frame);
        }
    }
    for (const EnemyPart& p : enemy_part_table) {
        if (p.state == 0) continue;
        ++parts;
        // an owner waiting for its next update is looked at on the next frame
        bool owner_waits = p.owner != nullptr && awaits_update(*p.owner) && p.owner->slot == p.owner_slot;
        if (part_is_orphan(p) && !owner_waits) {
            ++found.orphan_parts;
            note_bad(frame);
        }
    }
    for (const EnemyBullet& b : enemy_bullet_table) bullets += b.state != 0;
    for (const HeavyProjectile& h : heavy_projectile_table) projectiles += h.state != 0;
    found.enemies_peak = std::max(found.enemies_peak, enemies);
    found.parts_peak = std::max(found.parts_peak, parts);
    found.bullets_peak = std::max(found.bullets_peak, bullets);
    found.projectiles_peak = std::max(found.projectiles_peak, projectiles);
}

void fly_right_mended(int frame, unsigned char keys[256], int* pad_bits) { hold_right_and_up(frame, keys, pad_bits); }

class EveryStagePools : public StageTest, public ::testing::WithParamInterface<StageCase> {};

}  // namespace

TEST_P(EveryStagePools, ThreeThousandFramesLeakNothing)
{
    StageCase c = GetParam();
    ASSERT_TRUE(start_stage(c, 7));
    found = Findings{};
    waiting_count = 0;
    run_frames_fast_forward(frames_per_stage, fly_right_mended, check_pools);

    EXPECT_EQ(found.orphan_parts, 0) << "first at frame " << found.first_bad_frame;
    EXPECT_EQ(found.far_leavers, 0) << "first at frame " << found.first_bad_frame;
    // a band that fills refuses spawns: the placed enemies must come and go
    for (int b = 1; b < enemy_band_count; ++b)
        EXPECT_LT(found.placed_peak[b], enemy_band_end[b] - enemy_band_start[b]) << "band " << b << " filled";
    EXPECT_LT(found.parts_peak, enemy_part_capacity);
    EXPECT_LT(found.projectiles_peak, heavy_projectile_capacity);
    RecordProperty("enemies_peak", found.enemies_peak);
    RecordProperty("parts_peak", found.parts_peak);
    RecordProperty("bullets_peak", found.bullets_peak);
}

INSTANTIATE_TEST_SUITE_P(GeneratedData, EveryStagePools, ::testing::ValuesIn(every_stage_folder()), stage_case_name);
