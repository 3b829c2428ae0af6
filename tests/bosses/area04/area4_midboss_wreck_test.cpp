// The area-4 mid-boss shot down, frame by frame: on its dying frame it
// becomes a falling wreck (state 4) with its first picture, no fall speed,
// a 16 px box bottom, in the air, its clock at 0 and facing squared to 0 or
// 255 (255 above 127), and a large blast goes off at it on the front layer
// (1), the stage clearing and the screen flashing (271); its gauge stands
// on that frame, full width and empty. Every 16th frame
// of the fall a medium blast without fragments or debris goes off on layer
// 1 within 30 px of it (rand() % 61 - 30, the y offset drawn first). Its
// last frame is a huge blast and the boss-death flash on layer 1.
#include <gtest/gtest.h>

#include <cstring>

#include "bosses/boss_members.h"
#include "bosses/common/boss_conventions.h"
#include "core/effects/effect.h"
#include "core/geometry/terrain.h"
#include "platform/kit_sys.h"
#include "tests/bosses/area04/area4_midboss_fixture.h"
#include "tests/bosses/common/blast_watch.h"

namespace {

class AreaFourMidbossWreck : public AreaFourMidboss {
protected:
    static Enemy& shot_down()
    {
        start_sky(2);
        std::memset(tile_collision, 0, sizeof tile_collision);
        Enemy& boss = bring_loadout(0, 1, true);
        for (Effect& f : effect_table) f.state = 0;
        stage_clear_state = 0;
        screen_flash = 0;
        return boss;
    }
};

TEST_F(AreaFourMidbossWreck, ItsDyingFrameStartsTheFallWithALargeBlastInFront)
{
    struct Row {
        short facing, facing_after;
    };
    const Row rows[] = {{0, 0}, {127, 0}, {128, 255}, {255, 255}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.facing);
        Enemy& boss = shot_down();
        boss.state = enemy_dying;
        boss.facing = r.facing;
        boss.frame = 5;
        boss.vy = 1.5;
        boss.airborne = 0;
        boss.state_timer = 40;
        boss.hit_y_offset = 0;
        const double x = boss.x, y = boss.y;
        ASSERT_NE(boss.awake, 0);
        boss_gauge_count = 0;
        boss_gauge_max[0] = boss_gauge_value[0] = 0;
        BlastWatch watch;
        update_midboss_k31_area4(boss);
        EXPECT_EQ(boss.state, boss_wreck_state);
        EXPECT_EQ(boss_gauge_count, 1) << "its gauge stands, emptied, on the frame it falls";
        EXPECT_EQ(boss_gauge_max[0], 6000);
        EXPECT_EQ(boss_gauge_value[0], 0);
        EXPECT_EQ(boss.vy, 0);
        EXPECT_EQ(boss.box_bottom, 16);
        EXPECT_EQ(boss.airborne, 1);
        EXPECT_EQ(boss.state_timer, 0);
        EXPECT_EQ(boss.facing, r.facing_after);
        EXPECT_EQ(boss.frame, 0);
        EXPECT_EQ(stage_clear_state, 1);
        EXPECT_EQ(screen_flash, 271);
        expect_one_blast(watch, 1, large_blast);
        expect_one_core_at(1, x, y);
    }
}

// With srand(1) the draws are 41 and 18467: y + 41 % 61 - 30 = y + 11, then
// x + 18467 % 61 - 30 = x + 15. Off the 16th frames nothing goes off.
TEST_F(AreaFourMidbossWreck, EverySixteenthFrameOfTheFallBlastsNearIt)
{
    struct Row {
        int timer;
        bool blast;
    };
    const Row rows[] = {{32, true}, {16, true}, {33, false}, {31, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.timer);
        Enemy& boss = shot_down();
        boss.state = boss_wreck_state;
        boss.vy = 0;
        boss.airborne = 1;
        boss.state_timer = r.timer;
        const double x = boss.x, y = boss.y;
        BlastWatch watch;
        sys_srand(1);
        update_midboss_k31_area4(boss);
        ASSERT_EQ(boss.state, boss_wreck_state) << "still falling";
        ASSERT_EQ(boss.x, x);
        if (!r.blast) {
            const BlastSeen seen = watch.seen();
            for (int l = 0; l < effect_layer_count; ++l) EXPECT_EQ(seen.particles[l], 0) << l;
            continue;
        }
        expect_one_blast(watch, 1, medium_plain_blast);
        expect_one_core_at(1, x + 15, y + 11);
    }
}

TEST_F(AreaFourMidbossWreck, ItsLastFrameIsAHugeBlastAndTheDeathFlash)
{
    Enemy& boss = shot_down();
    boss.state = boss_last_blast_state;
    const double x = boss.x, y = boss.y;
    BlastWatch watch;
    update_midboss_k31_area4(boss);
    EXPECT_EQ(boss.state, enemy_free);
    EXPECT_EQ(stage_clear_state, 1);
    EXPECT_EQ(count_death_flashes(x, y), 1);
    const BlastSeen seen = watch.seen();
    EXPECT_EQ(seen.particles[0], 0);
    EXPECT_EQ(seen.particles[1], huge_blast.particles + 1) << "the blast and the flash";
    EXPECT_EQ(seen.particles[2], 0);
    EXPECT_EQ(seen.debris_params.size(), static_cast<size_t>(huge_blast.debris));
    for (int p : seen.debris_params) EXPECT_EQ(p % 10, 1) << p;
}

}  // namespace
