#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "core/geometry/angles.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "parts/driver/enemy_part_update.h"

// Where a part that rides its owner's step stands after its frame (the bob
// about the owner, as the mounts and weapons of the bosses have it): its
// plain place (on its owner, or on its parent part) moved by
// s x (1.5 r cos a, b + r - 2 r |sin a|), a being the owner's body angle +
// 512 while the part faces the left half + 256, b the owner's bob and s its
// scale of its parts. Read on a frame that neither starts nor ends with the
// part drawn back by a recoil.
inline void expect_part_rides_the_step(const EnemyPart& p, double r, bool on_parent)
{
    ASSERT_NE(p.owner, nullptr);
    const Enemy& o = *p.owner;
    EnemyPart plain = p;
    if (on_parent) place_part_on_parent(plain);
    else place_part_on_owner(plain);
    const double s = o.scale * o.depth / 100;
    const int a = reduce_angle(o.heading_copy + (p.facing <= 127 ? 512 : 0) + 256);
    EXPECT_NEAR(p.x, plain.x + s * 1.5 * r * cos_table[a], 1e-9);
    EXPECT_NEAR(p.y, plain.y + s * (o.hit_y_offset + r - 2 * r * std::fabs(sin_table[a])), 1e-9);
}
