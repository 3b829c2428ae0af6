// The driver's walk over an enemy's listed parts after its member: a part
// that has lost its owner is freed (and cleared by its update); a part that
// belongs to another enemy is left to that enemy; an empty entry (-1) or
// one past the part table is passed over.
#include <gtest/gtest.h>

#include "core/world/enemy_part.h"
#include "enemies/driver/enemy_update.h"
#include "support/opposition_fixture.h"

namespace {

class ListedPartsWalk : public OppositionTest {};

TEST_F(ListedPartsWalk, AnOrphanedPartIsFreed)
{
    Enemy& e = live_enemy(200, 100, 10);
    EnemyPart& p = own_part(e, 0, 10);
    p.owner = nullptr;
    p.age = 7;
    update_enemy(e, 0);
    EXPECT_EQ(p.state, 0);
    EXPECT_EQ(p.age, 0);   // cleared, not run
}

TEST_F(ListedPartsWalk, APartOfAnotherEnemyIsLeftToIt)
{
    Enemy& a = live_enemy(200, 100, 10);
    Enemy& b = live_enemy(260, 100, 10);
    EnemyPart& own = own_part(a, 0, 10);
    EnemyPart& foreign = own_part(b, 0, 10);
    a.part_list_1[1] = b.part_list_1[0];
    a.part_list_1[2] = -1;
    a.part_list_1[3] = static_cast<short>(enemy_part_capacity);
    a.part_count_1 = 4;
    own.age = 10;
    foreign.age = 20;
    update_enemy(a, 0);
    EXPECT_EQ(own.age, 11);
    EXPECT_EQ(foreign.age, 20);
    EXPECT_EQ(foreign.state, 2);
    update_enemy(b, 0);
    EXPECT_EQ(foreign.age, 21);
}

}  // namespace
