// Every attack a part starts counts afresh: the trigger sets the attack's
// counts (its phase, its shot count, its beat count) back to their start,
// so the second attack puts out the same shots on the same frames as the
// first, whatever counts the first one and the wait between them left.
//
// Each row starts an attack as play does (the part's wait run out on the
// next frame, or the serpent on its crest), runs it to its end, waits 60
// frames with its clock held, and starts the next one.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/stage/balance_scaling.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "core/world/enemy_part.h"
#include "core/world/heavy_projectile.h"
#include "core/world/player_state.h"
#include "parts/area_parts_fixture.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/part_rules_fixture.h"

namespace {

struct AttackCase {
    const char* name;
    short stage;
    int kind, frame;
    short list, index;
    short crest_phase;   // the owner's phase an attack needs (-1: none)
    int wait_base;       // the serpent's wait, scaled_interval(b, 2) (0: the part's interval)
};

const AttackCase attack_cases[] = {
    {"JointedLegWalkerGun", 2, 1, 4, 1, 3, -1, 0},
    {"FlyerGun", 2, 13, 0, 2, 0, -1, 0},
    {"FlyerMissileHatch", 2, 17, 0, 2, 0, -1, 0},
    {"ReleaseHatch", 9, 18, 0, 2, 0, -1, 0},
    {"SerpentHead", 21, 25, 8, 1, 10, 11, 16},
};

void PrintTo(const AttackCase& c, std::ostream* os) { *os << c.name; }

class AttackCounts : public PartRulesTest, public ::testing::WithParamInterface<AttackCase> {
protected:
    static void frame(EnemyPart& p) { update_enemy_part(p, 0); }

    // Bullets, missiles and enemies made since the last call.
    int made()
    {
        int n = 0;
        for (int i = 0; i < enemy_bullet_capacity; ++i) n += take(bullets_, i, enemy_bullet_table[i].state != 0);
        for (int i = 0; i < heavy_projectile_capacity; ++i)
            n += take(heavies_, i, heavy_projectile_table[i].state != 0);
        for (int i = 0; i < enemy_capacity; ++i) n += take(enemies_, i, enemy_table[i].state != enemy_free);
        return n;
    }

    // The frames of the attack (counted from its trigger) that put something
    // out, and how many.
    std::vector<std::pair<int, int>> attack(EnemyPart& p, const AttackCase& c)
    {
        if (c.crest_phase >= 0) p.owner->phase = c.crest_phase;
        // the wait runs out on the next frame
        p.countdown = c.wait_base > 0 ? scaled_interval(c.wait_base, 2) : p.interval;
        made();
        std::vector<std::pair<int, int>> out;
        for (int f = 1; f <= 600; ++f) {
            frame(p);
            if (int n = made()) out.push_back({f, n});
            if (p.phase == 0) break;
        }
        return out;
    }

private:
    static int take(std::vector<bool>& seen, int i, bool live)
    {
        bool is_new = live && !seen[static_cast<size_t>(i)];
        seen[static_cast<size_t>(i)] = live;
        return is_new ? 1 : 0;
    }
    std::vector<bool> bullets_ = std::vector<bool>(enemy_bullet_capacity, false);
    std::vector<bool> heavies_ = std::vector<bool>(heavy_projectile_capacity, false);
    std::vector<bool> enemies_ = std::vector<bool>(enemy_capacity, false);
};

TEST_P(AttackCounts, EveryAttackPutsOutTheSameShotsOnTheSameFrames)
{
    const AttackCase& c = GetParam();
    stage_id = c.stage;
    run.robots_remaining = 3;
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    owner.appear_phase = 0;
    EnemyPart& p = attach_part(owner, c.list, c.index, c.kind, c.frame);
    hold_first_update(p, frame);
    // settled: a part turning toward the robot has reached it
    for (int k = 0; k < 64; ++k) {
        p.countdown = 0;
        frame(p);
    }
    std::vector<std::pair<int, int>> first = attack(p, c);
    ASSERT_FALSE(first.empty()) << "the attack puts something out";
    EXPECT_EQ(p.phase, 0) << "and ends";
    for (int k = 0; k < 60; ++k) {
        p.countdown = 0;
        frame(p);
    }
    std::vector<std::pair<int, int>> second = attack(p, c);
    EXPECT_EQ(second, first);
    EXPECT_EQ(p.phase, 0);
}

INSTANTIATE_TEST_SUITE_P(Members, AttackCounts, ::testing::ValuesIn(attack_cases),
                         [](const ::testing::TestParamInfo<AttackCase>& i) { return std::string(i.param.name); });

}  // namespace
