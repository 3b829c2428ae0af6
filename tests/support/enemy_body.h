#pragma once

#include <gtest/gtest.h>

#include "core/world/enemy.h"

// An enemy's body as its set-up leaves it, for tables of kinds: hit points,
// rough radius, cull margins, hit circles and the end of their list, body box
// and, where a rule sets them, its start speed, airborne flag and contact
// damage.
namespace enemy_body {

inline constexpr int not_checked = -999;

struct Body {
    int hp;
    double rough_radius;
    double margin_x, margin_y;
    int circle_count;
    int circles[3][3];   // radius, x, y
    int box[3];          // half width, top, bottom
    double start_speed = not_checked;   // work_d4
    int airborne = not_checked;
    int contact_damage = not_checked;
};

inline void expect_body(const Enemy& e, const Body& b)
{
    EXPECT_EQ(e.hp, b.hp);
    EXPECT_EQ(e.hp_max, b.hp);
    EXPECT_DOUBLE_EQ(e.rough_radius, b.rough_radius);
    EXPECT_DOUBLE_EQ(e.margin_x, b.margin_x);
    EXPECT_DOUBLE_EQ(e.margin_y, b.margin_y);
    for (int i = 0; i < b.circle_count; ++i) {
        EXPECT_EQ(e.hit_radius[static_cast<size_t>(i)], b.circles[i][0]) << "circle " << i;
        EXPECT_EQ(e.hit_x[i], b.circles[i][1]) << "circle " << i;
        EXPECT_EQ(e.hit_y[i], b.circles[i][2]) << "circle " << i;
    }
    EXPECT_LT(e.hit_radius[static_cast<size_t>(b.circle_count)], 0) << "the list ends";
    EXPECT_EQ(e.box_half_width, b.box[0]);
    EXPECT_EQ(e.box_top, b.box[1]);
    EXPECT_EQ(e.box_bottom, b.box[2]);
    if (b.start_speed != not_checked) {
        EXPECT_DOUBLE_EQ(e.work_d4, b.start_speed);
    }
    if (b.airborne != not_checked) {
        EXPECT_EQ(e.airborne, b.airborne);
    }
    if (b.contact_damage != not_checked) {
        EXPECT_EQ(e.contact_damage, b.contact_damage);
    }
}

}  // namespace enemy_body
