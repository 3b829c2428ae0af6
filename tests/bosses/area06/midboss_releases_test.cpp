// What the area-6 mid-boss's launchers release, as the spawn leaves it
// before its first frame: the centre launcher's four escort flyers with
// spawn flags 1, and a ring launcher's orbiting escort with its ring part's
// list index as spawn flags. A launcher is no map cell: every one of them
// comes from none (column and row -1), with no map-placed flag and spawn
// value 0, and is not left waiting to appear.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "midboss_world.h"
#include "parts/driver/enemy_part_update.h"

namespace {

using namespace area6_midboss;

struct ReleaseCase {
    const char* name;
    int ring_index;        // list-2 index of the launcher (6: the centre weapon)
    short launcher_kind;   // part kind
    int released_kind;     // enemy kind
    int released;
    short spawn_flags;
};

// Drawn with no skipped draws: the flyer launcher in the centre and escort
// launchers all round the ring.
const ReleaseCase releases[] = {
    {"centre flyer launcher", 6, 32, 32, 4, 1},
    {"first ring launcher", 0, 34, 33, 1, 0},
    {"fourth ring launcher", 3, 34, 33, 1, 3},
    {"last ring launcher", 5, 34, 33, 1, 5},
};

class Area6MidbossRelease : public Area6Midboss, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(Area6MidbossRelease, WhatALauncherReleasesComesFromNoMapCell)
{
    const ReleaseCase& c = GetParam();
    hold_the_clock();
    Enemy& boss = appear(0);
    EnemyPart& w = *part(boss, 2, c.ring_index);
    ASSERT_EQ(w.kind, c.launcher_kind);
    // fully open, one step before its first beat at difficulty 1 (every 16)
    w.frame = 7;
    w.phase = 47;
    w.counter = 0;
    std::vector<const Enemy*> before;
    for (const Enemy& f : enemy_table)
        if (f.state != enemy_free && f.kind == c.released_kind) before.push_back(&f);
    update_enemy_part(w, 0);
    int n = 0;
    for (const Enemy& f : enemy_table) {
        if (f.state == enemy_free || f.kind != c.released_kind || &f == &boss) continue;
        bool old = false;
        for (const Enemy* b : before) old = old || b == &f;
        if (old) continue;
        SCOPED_TRACE(n);
        ++n;
        EXPECT_EQ(f.state, enemy_spawned);
        EXPECT_EQ(f.cell_column, -1);
        EXPECT_EQ(f.cell_row, -1);
        EXPECT_EQ(f.frame, c.spawn_flags) << "spawn flags arrive in the frame";
        EXPECT_EQ(f.spawn_flag, 0);
        EXPECT_EQ(f.spawn_value, 0);
        EXPECT_EQ(f.appear_phase, 0);
    }
    EXPECT_EQ(n, c.released);
}

INSTANTIATE_TEST_SUITE_P(Launchers, Area6MidbossRelease, ::testing::ValuesIn(releases),
                         [](const ::testing::TestParamInfo<ReleaseCase>& info) {
                             std::string s = info.param.name;
                             for (char& ch : s)
                                 if (ch == ' ') ch = '_';
                             return s;
                         });

}  // namespace
