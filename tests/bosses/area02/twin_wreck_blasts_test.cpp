// The blasts of a twin's end: a huge blast on effect layer 2 as it is shot
// down, a big blast without fragments or debris every 16th frame of its
// fall, and a huge blast on layer 1 once it lands. A huge blast throws
// three fans of three debris bullets (parameters 180, 190 and 200 + its
// layer) and ten fragments.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/effects/effect.h"
#include "core/world/enemy_bullet.h"
#include "tests/bosses/common/walker_twins_floor.h"

namespace {

constexpr int debris_kind = 15;

struct Debris {
    int by_param[3];   // 180 + layer, 190 + layer, 200 + layer
    int other;
};

Debris debris_of_layer(int layer)
{
    Debris d = {};
    for (const EnemyBullet& b : enemy_bullet_table) {
        if (b.state == 0) continue;
        if (b.kind != debris_kind) {
            ++d.other;
            continue;
        }
        int k = (b.param - layer - 180) / 10;
        if (b.param - layer - 180 == 10 * k && k >= 0 && k < 3) ++d.by_param[k];
        else ++d.other;
    }
    return d;
}

int fragments(int layer)
{
    int n = 0;
    for (int s = effect_layer_start[layer]; s < effect_layer_end[layer]; ++s) {
        const Effect& f = effect_table[s];
        n += f.state != 0 && f.decelerating == 1 && f.kind >= 5 && f.kind <= 7;
    }
    return n;
}

int live_effects(int layer)
{
    int n = 0;
    for (int s = effect_layer_start[layer]; s < effect_layer_end[layer]; ++s) n += effect_table[s].state != 0;
    return n;
}

void clear_blasts()
{
    for (Effect& f : effect_table) f.state = 0;
    for (EnemyBullet& b : enemy_bullet_table) b.state = 0;
}

TEST_F(Twins, AWreckBlastsHugeOnLayerTwoBigAsItFallsAndHugeOnLayerOneAtTheEnd)
{
    bring_director();
    boss_script_state = 2;
    boss_count = 2;
    Enemy& e = bring_twin(0, 88);
    ASSERT_TRUE(land_all({&e}));
    clear_blasts();
    std::memset(tile_collision, 0, sizeof tile_collision);

    damage_enemy(e, 7800);
    run({&e}, 1);
    ASSERT_EQ(e.state, 4);
    Debris shot_down = debris_of_layer(2);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(shot_down.by_param[k], 3) << k;
    EXPECT_EQ(shot_down.other, 0);
    EXPECT_EQ(fragments(2), 10);
    EXPECT_EQ(live_effects(1), 0);
    clear_blasts();

    std::vector<int> blast_timers;
    for (int f = 0; f < 600 && e.state == 4; ++f) {
        run({&e}, 1);
        if (e.state != 4) break;
        if (live_effects(2) > 0) blast_timers.push_back(e.state_timer);
        EXPECT_EQ(live_effects(1), 0);
        EXPECT_EQ(fragments(2), 0) << "a fall blast throws no fragments";
        Debris d = debris_of_layer(2);
        EXPECT_EQ(d.by_param[0] + d.by_param[1] + d.by_param[2] + d.other, 0) << "nor debris";
        clear_blasts();
    }
    ASSERT_EQ(e.state, 6);
    ASSERT_GE(blast_timers.size(), 2u);
    for (size_t i = 1; i < blast_timers.size(); ++i) EXPECT_EQ(blast_timers[i] - blast_timers[i - 1], 16) << i;
    clear_blasts();

    run({&e}, 1);
    EXPECT_EQ(e.state, enemy_free);
    // fallen past the view, its debris lies beyond the shots' margin
    EXPECT_EQ(fragments(1), 10);
    EXPECT_EQ(live_effects(2), 0);
}

}  // namespace
