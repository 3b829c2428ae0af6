// From frame 6 on the area-5 boss's blade breaks the breakable blocks under
// both its circles (the square about each circle's centre, the circle's
// radius either side): the tip's circle of 32 at (-146, -20) and the root's
// at (-97, -61), mirrored with the blade's facing and turned with its drawn
// angle. Below frame 6 it breaks nothing.
#include <gtest/gtest.h>

#include <cstring>

#include "core/geometry/angles.h"
#include "core/geometry/terrain.h"
#include "parts/driver/enemy_part_update.h"
#include "tests/bosses/area05/a5_boss_fixture.h"

namespace {

class AreaFiveBladeBreak : public AreaFiveBossWorld {
protected:
    void TearDown() override
    {
        std::memset(tile_collision, 0, sizeof tile_collision);
        std::memset(tile_durability, 0, sizeof tile_durability);
        std::memset(tile_hp, 0, sizeof tile_hp);
        AreaFiveBossWorld::TearDown();
    }
};

struct BreakCase {
    const char* name;
    short facing;
    short frame;
    int circle;      // the block under this circle's centre
    bool breaks;
};

const BreakCase break_cases[] = {
    {"tip, frame 6", 0, 6, 0, true},          {"root, frame 6", 0, 6, 1, true},
    {"tip, frame 9", 0, 9, 0, true},          {"tip, frame 5", 0, 5, 0, false},
    {"root, frame 5", 0, 5, 1, false},        {"tip, facing right", 255, 7, 0, true},
    {"root, facing right", 255, 7, 1, true},
};

TEST_F(AreaFiveBladeBreak, ItBreaksTheBlocksUnderBothCirclesFromFrameSix)
{
    constexpr short circle_x[2] = {-146, -97}, circle_y[2] = {-20, -61};
    for (const BreakCase& c : break_cases) {
        SCOPED_TRACE(c.name);
        start_boss_stage(2, 0);   // the view at the map's top, so that the blade swings inside the map
        std::memset(tile_collision, 0, sizeof tile_collision);
        std::memset(tile_durability, 0, sizeof tile_durability);
        put_robot(centre_x() - 250, 150);
        Enemy& boss = boss_hovering();
        EnemyPart& blade = *part_at(boss, 2, 4);
        boss.facing = c.facing;
        boss.y = 150;   // the blade's circles within the map's rows
        blade.phase = 0;
        blade.frame = c.frame;
        blade.work_i[0] = 50;   // swing cool-down: it rests
        blade.hit_radius[1] = 32;
        blade.base_angle = c.facing == 0 ? 384 : 128;   // at rest
        player.destroyed_timer = 1;   // the attack clock holds
        update_enemy_part(blade, 0);
        // the centre of the circle as the rule places it
        double ox = c.facing != 0 ? -circle_x[c.circle] : circle_x[c.circle];
        double cx = rotated_offset_x(blade.x, ox, circle_y[c.circle], blade.angle);
        double cy = rotated_offset_y(blade.y + blade.hit_offset_y, ox, circle_y[c.circle], blade.angle);
        int col = static_cast<int>(cx) / 16, row = static_cast<int>(cy) / 16;
        tile_collision[row][col] = 1;
        tile_durability[row][col] = 1;
        tile_hp[row][col] = 5;
        update_enemy_part(blade, 0);
        player.destroyed_timer = 0;
        bool broken = tile_collision[row][col] == 0 || tile_hp[row][col] < 5;
        EXPECT_EQ(broken, c.breaks) << "block at " << col << ", " << row;
        reset_enemy(boss, true);
    }
}

}  // namespace
