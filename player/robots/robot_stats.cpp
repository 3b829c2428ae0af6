// The twelve robots' stats and what follows from them.
#include "core/world/player_state.h"
#include "player/robots.h"

namespace {

// Raw stats of one robot; the omega fields feed the per-robot charge tables.
struct RobotStatRow {
    int hp_stat;
    int speed_stat;
    int weight_type;   // 1 light, 2 medium, 3 heavy
    int omega_base;
    int omega_per_level;
};

constexpr RobotStatRow robot_stat_rows[robot_count] = {
    {82, 75, 2, 12, 4}, {75, 78, 2, 5, 1}, {65, 70, 2, 5, 1},  {57, 65, 2, 5, 1},
    {65, 75, 2, 8, 2},  {53, 90, 2, 1, 1}, {48, 78, 1, 6, 2},  {80, 70, 3, 2, 1},
    {60, 84, 1, 10, 3}, {100, 72, 3, 3, 1}, {80, 75, 2, 7, 2}, {70, 69, 2, 6, 2},
};

constexpr int min_energy = 5000;
constexpr int max_energy = 15000;

}  // namespace

// Hit points are the hp stat times 1.72, 2.15 or 2.58 by weight, with integer division: heavy
// robot 9 with stat 100 gets 258. An unknown weight type keeps the old hp and speed.
void set_robot_stats(int robot, int weight_type, int hp_stat, int speed_stat)
{
    if (robot < 0 || robot >= robot_count) return;
    // the factors lie a hair off 2.64 and 2.52 and are kept bit for bit; the
    // heavy robots' speed is worked out in single precision on purpose
    switch (weight_type) {
    case 1:
        robot_max_hp[robot] = hp_stat * 172 / 100;
        robot_base_speed[robot] = speed_stat * 2.640000104904175 / 100;
        break;
    case 2:
        robot_max_hp[robot] = hp_stat * 215 / 100;
        robot_base_speed[robot] = speed_stat * 2.5200001001358032 / 100;
        break;
    case 3:
        robot_max_hp[robot] = hp_stat * 258 / 100;
        robot_base_speed[robot] = static_cast<double>(static_cast<float>(speed_stat) * 2.4f / 100.0f);
        break;
    default: break;
    }
    // Energy falls with hit points and speed, then is clamped to 5000..15000. For light robot 6:
    // hp 48*172/100=82, 15000 + (51-82)*2500/206 (-376) + (60-78)*5000/40 (-2250) = 12374.
    int energy = max_energy + (51 - robot_max_hp[robot]) * 2500 / 206 + (60 - speed_stat) * 5000 / 40;
    robot_max_energy[robot] = energy < min_energy ? min_energy : energy > max_energy ? max_energy : energy;
    // Weight 1, 2, 3 gives class 2, 1, 0, used to pick the jump and thrust sound slots.
    robot_sound_class[robot] = 3 - weight_type;
}

void init_robot_stats()
{
    for (int r = 0; r < robot_count; ++r) {
        const RobotStatRow& row = robot_stat_rows[r];
        set_robot_stats(r, row.weight_type, row.hp_stat, row.speed_stat);
        omega_charges_base[r] = row.omega_base;
        omega_charges_per_level[r] = row.omega_per_level;
    }
    // These overrides run after the loop, so they replace what set_robot_stats worked out for
    // robots 0 and 11.
    robot_base_speed[0] *= 1.1;
    robot_max_energy[0] = 13500;
    robot_max_energy[11] = 15000;
}
