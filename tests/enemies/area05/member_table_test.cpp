// The area-5 members, member by member: none of them draws from `rand`
// (the draw after their first frames is still the sequence's first, 41 for
// srand(1)); the hover pod's comeback wait by difficulty; and the cells
// beside a trap or an elevator read past the map's edge but not past the
// grid's.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "core/stage/stage_state.h"
#include "platform/kit_sys.h"
#include "area5_world.h"

namespace {

constexpr int pod_id = 149;                 // kind 21 in the band of slots 480-799
constexpr int rising_elevator = 64 + 24;
constexpr int trap_id = 64 + 26;
constexpr int popper_id = 154;              // kind 26 in the band of slots 480-799
constexpr int rising_pods = 64 + 28;
constexpr int first_draw_of_seed_1 = 41;

struct QuietCase {
    const char* member;
    int spawn_id;
    int column, row;
    short flags;
    int frames;
    int pass;       // 1: a solid platform runs in the late pass
};

// Each from its set-up through its first frames of play: the pod descending
// and bobbing, the elevator and the pod platform launching their cargo and
// arriving, the trap watching its tiles, the popper hidden and then rising.
const QuietCase quiet_cases[] = {
    {"hover pod", pod_id, 14, 3, 0, 60, 0},
    {"rising elevator", rising_elevator, 14, 6, 0, 60, 1},
    {"floor trap", trap_id, 2, 9, 0, 60, 0},
    {"popper", popper_id, 13, 10, 1, 60, 0},
    {"rising pod platform", rising_pods, 14, 6, 0, 60, 1},
};

class AreaFiveQuiet : public Area5World, public ::testing::WithParamInterface<QuietCase> {};

TEST_P(AreaFiveQuiet, DrawsNothing)
{
    const QuietCase& c = GetParam();
    sys_srand(1);
    Enemy& e = *spawn_enemy(c.spawn_id, 0, c.column * 16 + 8, c.row * 16 + 8, c.column, c.row, c.flags, 0, 0, 0, 0);
    update_enemy(e, c.pass);
    ASSERT_NE(e.state, enemy_free) << c.member;
    for (int i = 0; i < c.frames; ++i) update_enemy(e, c.pass);
    EXPECT_EQ(sys_rand(), first_draw_of_seed_1) << c.member;
}

INSTANTIATE_TEST_SUITE_P(Area5, AreaFiveQuiet, ::testing::ValuesIn(quiet_cases), [](const auto& info) {
    std::string name = info.param.member;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

// D = 660 - 60 x difficulty, R = D x 2 / 3: the alert on the wait's timer
// R - 48 at the top edge, the successor when the timer passes R.
struct PodWaitCase {
    short difficulty;
    int alert_at, back_at;
};

const PodWaitCase pod_wait_cases[] = {
    {0, 392, 441},   // D 660, R 440
    {2, 312, 361},   // D 540, R 360
    {4, 232, 281},   // D 420, R 280
};

TEST_F(Area5World, HoverPodWaitFollowsTheDifficulty)
{
    short kept = difficulty;
    for (const PodWaitCase& c : pod_wait_cases) {
        difficulty = c.difficulty;
        for (StageEvent& s : stage_events) s.state = 0;
        Enemy& e = *spawn_enemy(pod_id, 0, 14 * 16 + 8, 3 * 16 + 8, 14, 3, 0, 0, 0, 0, 0);
        update_enemy(e, 0);
        damage_enemy(e, e.hp);
        update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_waiting);
        const WaitTimes t = time_the_wait(e, 500);
        EXPECT_EQ(t.alert_at, c.alert_at) << c.difficulty;
        EXPECT_EQ(t.back_at, c.back_at) << c.difficulty;
        ASSERT_NE(t.alert, nullptr);
        EXPECT_EQ(t.alert->angle, 768);
        for (Enemy& r : enemy_table) r.state = enemy_free;
    }
    difficulty = kept;
}

// A trap on the map's last column reads the grid cell beyond the map's edge
// as the grid holds it (20: last column 2); on the grid's last column there is no cell
// to read (last column 0). An elevator on the map's last column takes its
// cargo from beyond the edge too (30: kind 3); on the grid's first column it
// has no left cell, and its variant comes from its spawn flags (2).
TEST_F(Area5World, CellsBesideAreReadPastTheMapButNotPastTheGrid)
{
    int last = map_width - 1;
    ASSERT_LT(last + 1, 640);
    map_spawn_param[9][last + 1] = 20;
    Enemy& edge_trap = *spawn_enemy(trap_id, 0, last * 16 + 8, 9 * 16 + 8, last, 9, 0, 0, 0, 0, 0);
    update_enemy(edge_trap, 0);
    EXPECT_EQ(edge_trap.spawn_value, 2);
    Enemy& grid_trap = *spawn_enemy(trap_id, 0, 639 * 16 + 8, 9 * 16 + 8, 639, 9, 0, 0, 0, 0, 0);
    update_enemy(grid_trap, 0);
    EXPECT_EQ(grid_trap.spawn_value, 0);

    map_spawn_param[6][last + 1] = 30;
    Enemy& edge_lift = *spawn_enemy(rising_elevator, 0, last * 16 + 8, 6 * 16 + 8, last, 6, 0, 0, 0, 0, 0);
    update_enemy(edge_lift, 1);
    EXPECT_EQ(edge_lift.work_i0, 3);
    Enemy& first_lift = *spawn_enemy(rising_elevator, 0, 8, 6 * 16 + 8, 0, 6, 2, 0, 0, 0, 0);
    update_enemy(first_lift, 1);
    EXPECT_EQ(first_lift.work_i1, 2);
}

}  // namespace
