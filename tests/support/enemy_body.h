#pragma once

#include <gtest/gtest.h>

#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "enemies/driver/enemy_dispatch.h"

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

namespace enemy_body {

// One part as its owner's set-up makes it (before the part's own first
// update): its place in a list, kind, offset, angle, parent and the frame
// value it is given.
struct PartSpec {
    int list, position;
    int kind;
    double offset_x, offset_y;
    double angle;
    int parent_list, parent_position;   // parent_list 0: none
    int frame;
    int index = -1;   // the list index it is given; -1: its position
};

inline const EnemyPart& listed(const Enemy& e, int list, int position)
{
    return enemy_part_table[list == 1 ? e.part_list_1[static_cast<size_t>(position)]
                                      : e.part_list_2[static_cast<size_t>(position)]];
}

// Runs the kind's member once (its set-up) and checks the parts it made.
inline void expect_made_parts(Enemy& e, const PartSpec* parts, int count, int list_1, int list_2)
{
    run_enemy_kind(e);
    ASSERT_EQ(e.part_count_1, list_1);
    ASSERT_EQ(e.part_count_2, list_2);
    for (int i = 0; i < count; ++i) {
        const PartSpec& s = parts[i];
        SCOPED_TRACE(testing::Message() << "list " << s.list << " position " << s.position);
        const EnemyPart& p = listed(e, s.list, s.position);
        EXPECT_EQ(p.state, 1);
        EXPECT_EQ(p.owner, &e);
        EXPECT_EQ(p.kind, s.kind);
        EXPECT_EQ(p.list_index, s.index < 0 ? s.position : s.index);
        EXPECT_DOUBLE_EQ(p.offset_x, s.offset_x);
        EXPECT_DOUBLE_EQ(p.offset_y, s.offset_y);
        EXPECT_DOUBLE_EQ(p.base_angle, s.angle);
        EXPECT_EQ(p.frame, s.frame);
        const EnemyPart* parent = s.parent_list == 0 ? nullptr : &listed(e, s.parent_list, s.parent_position);
        EXPECT_EQ(p.parent_part, parent);
    }
}

}  // namespace enemy_body
