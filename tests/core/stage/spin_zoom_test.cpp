// The spin-zoom banner's steps: it opens at 500% turned to 896, invisible;
// each showing step shrinks it by 20 down to 100%, brightens it by 16 up to
// 255 and turns it 8 toward 0 by the shorter way, snapping onto 0 at the end;
// each hiding step grows it by 20 up to 500% and darkens it by 16 down to 0.
#include <gtest/gtest.h>

#include "core/stage/stage_event.h"
#include "core/stage/stage_event_kinds.h"
#include "core/world/blend_codes.h"

TEST(SpinZoom, ItOpensLargeTurnedAndInvisible)
{
    StageEvent v;
    v.blend_value = 255;
    set_up_spin_zoom(v);
    EXPECT_EQ(v.blend_mode, blend_alpha);
    EXPECT_EQ(v.blend_value, 0);
    EXPECT_EQ(v.scale, 500);
    EXPECT_EQ(v.angle, 896);
}

TEST(SpinZoom, ShowingShrinksBrightensAndTurnsTowardZero)
{
    struct Case {
        double scale;
        short blend, angle;
        double end_scale;
        short end_blend, end_angle;
    } cases[] = {
        {500, 0, 896, 480, 16, 904},     {121, 238, 1015, 101, 254, 1023}, {120, 239, 1016, 100, 255, 0},
        {110, 240, 8, 100, 255, 0},      {100, 255, 9, 100, 255, 1},       {300, 100, 511, 280, 116, 503},
        {300, 100, 512, 280, 116, 520},  {300, 100, 0, 280, 116, 0},       {300, 100, 1029, 280, 116, 0},
        {300, 100, -508, 280, 116, 524},   // -508 is 516 of a turn
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scale << " " << c.blend << " " << c.angle);
        StageEvent v;
        v.scale = c.scale;
        v.blend_value = c.blend;
        v.angle = c.angle;
        show_spin_zoom(v);
        EXPECT_EQ(v.scale, c.end_scale);
        EXPECT_EQ(v.blend_value, c.end_blend);
        EXPECT_EQ(v.angle, c.end_angle);
    }
}

TEST(SpinZoom, HidingGrowsAndDarkens)
{
    struct Case {
        double scale;
        short blend;
        double end_scale;
        short end_blend;
    } cases[] = {{100, 255, 120, 239}, {479, 17, 499, 1}, {480, 16, 500, 0}, {490, 10, 500, 0}, {500, 0, 500, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scale << " " << c.blend);
        StageEvent v;
        v.scale = c.scale;
        v.blend_value = c.blend;
        v.angle = 300;
        hide_spin_zoom(v);
        EXPECT_EQ(v.scale, c.end_scale);
        EXPECT_EQ(v.blend_value, c.end_blend);
        EXPECT_EQ(v.angle, 300);
    }
}
