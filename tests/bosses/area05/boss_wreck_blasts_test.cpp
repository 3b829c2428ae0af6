// The blasts of the area-5 boss's end: a huge blast on effect layer 1 (in
// front) at the body as it is shot down, a big blast on layer 2 without
// sparks or debris every 16th frame of its fall, drawn within 16 px of the
// body (rand() % 33 - 16, y's draw first), and a huge blast on layer 1 with
// the death flash once it lands.
#include <gtest/gtest.h>

#include <vector>

#include "core/effects/effect.h"
#include "platform/kit_sys.h"
#include "tests/bosses/area05/a5_boss_fixture.h"
#include "tests/bosses/common/blast_watch.h"

namespace {

class AreaFiveBossWreck : public AreaFiveBossWorld {};

struct Core {
    int layer, kind;
    double x, y;
};

// The blast cores (undecelerated particles) new since the watch was made.
std::vector<Core> new_cores(const std::vector<bool>& live_before)
{
    std::vector<Core> cores;
    for (int layer = 0; layer < effect_layer_count; ++layer)
        for (int s = effect_layer_start[layer]; s < effect_layer_end[layer]; ++s) {
            const Effect& f = effect_table[s];
            if (f.state == 0 || live_before[static_cast<size_t>(s)] || f.decelerating) continue;
            cores.push_back({layer, f.kind, f.x, f.y});
        }
    return cores;
}

std::vector<bool> live_effects()
{
    std::vector<bool> live(effect_capacity);
    for (int s = 0; s < effect_capacity; ++s) live[static_cast<size_t>(s)] = effect_table[s].state != 0;
    return live;
}

// How many huge-blast cores (kind 0) the list has in the layer at the point.
int huge_cores_at(const std::vector<Core>& cores, int layer, double x, double y)
{
    int n = 0;
    for (const Core& c : cores) n += c.layer == layer && c.kind == huge_blast.core_kind && c.x == x && c.y == y;
    return n;
}

TEST_F(AreaFiveBossWreck, HugeInFrontAsItFallsBigBehindWhileFallingHugeInFrontAtTheEnd)
{
    start_boss_stage(2);
    put_robot(centre_x() - 250, 520);
    Enemy& boss = boss_hovering();
    boss.y = map_height * 16.0;   // high enough to fall past a blast
    damage_enemy(boss, 14400);

    std::vector<bool> before = live_effects();
    run_record(boss, false);
    ASSERT_EQ(boss.state, 4);
    std::vector<Core> cores = new_cores(before);
    EXPECT_EQ(huge_cores_at(cores, 1, boss.x, boss.y), 1) << "shot down: huge, in front";
    for (const Core& c : cores) EXPECT_NE(c.layer, 2) << "nothing behind as it is shot down";

    bool blasted = false;
    for (int k = 0; k < 40 && boss.state == 4 && !blasted; ++k) {
        SCOPED_TRACE(k);
        int timer = boss.state_timer;
        BlastWatch watch;
        before = live_effects();
        sys_srand(5);
        const int dy = sys_rand() % 33 - 16;
        const int dx = sys_rand() % 33 - 16;
        sys_srand(5);
        run_record(boss, false);
        if (boss.state != 4) break;
        cores = new_cores(before);
        if (timer % 16 != 0) {
            for (const Core& c : cores) EXPECT_NE(c.layer, 2) << "no blast off the 16th frames";
            continue;
        }
        blasted = true;
        BlastSeen seen = watch.seen();
        EXPECT_EQ(seen.particles[2], big_plain_blast.particles);
        ASSERT_EQ(seen.cores[2].size(), 1u);
        EXPECT_EQ(seen.cores[2][0], big_plain_blast.core_kind);
        for (const Core& c : cores)
            if (c.layer == 2) {
                EXPECT_EQ(c.x, boss.x + dx);
                EXPECT_EQ(c.y, boss.y + dy);
            }
        EXPECT_EQ(seen.debris_params.size(), 0u);
    }
    EXPECT_TRUE(blasted);

    for (int k = 0; k < 2000 && boss.state == 4; ++k) run_record(boss, false);
    ASSERT_EQ(boss.state, 6);
    before = live_effects();
    const double x = boss.x, y = boss.y;
    run_record(boss, false);
    cores = new_cores(before);
    EXPECT_EQ(huge_cores_at(cores, 1, x, y), 1) << "landed: huge, in front";
    for (const Core& c : cores) EXPECT_NE(c.layer, 2);
    EXPECT_EQ(count_death_flashes(x, y), 1);
}

}  // namespace
