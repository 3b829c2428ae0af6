#pragma once
// A walker boss's gun one frame at a time: a stand-in owner at (300, 100)
// facing left, the robot's target point (a decoy) left of it and level with
// it, in front of a gun facing left, and the robot down so the gun makes no
// fire decision of its own.
#include "support/opposition_fixture.h"

class WalkerGunStandIn : public OppositionTest {
protected:
    WalkerGunStandIn(short stage, int owner_hp) : stage_(stage), owner_hp_(owner_hp) {}
    void SetUp() override
    {
        OppositionTest::SetUp();
        stage_id = stage_;
        player.decoy_active = 1;
        player.decoy_x = 100;
        player.decoy_y = 100;
        player.destroyed_timer = 1;
    }
    void TearDown() override
    {
        player.decoy_active = 0;
        OppositionTest::TearDown();
    }
    // The gun of this picture frame, entry 4 of the owner's list 2.
    EnemyPart& gun(int frame) const
    {
        Enemy& o = live_enemy(300, 100, owner_hp_);
        o.facing = 0;
        int slot = spawn_enemy_part(4, 31, 0, -16, 0, &o, nullptr, frame);
        o.part_list_2[4] = static_cast<short>(slot);
        o.part_count_2 = 5;
        return enemy_part_table[slot];
    }
    static int live_bullets(int kind)
    {
        int n = 0;
        for (const EnemyBullet& b : enemy_bullet_table)
            if (b.state != 0 && b.kind == kind) ++n;
        return n;
    }

private:
    short stage_;
    int owner_hp_;
};
