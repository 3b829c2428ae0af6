#include <gtest/gtest.h>

#include "frontend/title/title_scene.h"

// A portrait flash (kinds 8-19, even) waits until its timer reaches
// 4 x kind - 28, shows for one step, then fades by 16 a step from 255 and
// is finished once its value reaches 0: for kind 8 that is 4 + 1 + 16 steps,
// the first of them also its set-up.
TEST(TitleSprites, EachUpdateIsOneStepOfTheSpritesKind)
{
    struct Case {
        int kind;
        int steps_to_finish;
    };
    const Case cases[] = {
        {8, 4 + 1 + 16},
        {10, 12 + 1 + 16},
        {18, 44 + 1 + 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind);
        clear_title_sprites();
        short slot = spawn_title_sprite(c.kind, 224, 126, 0, 34);
        ASSERT_EQ(slot, 34);
        for (int step = 1; step < c.steps_to_finish; ++step) {
            update_title_sprite(slot);
            ASSERT_FALSE(title_sprite_finished(slot)) << "after " << step << " steps";
        }
        update_title_sprite(slot);
        EXPECT_TRUE(title_sprite_finished(slot));
    }
    // a free slot and slots outside the table are left alone
    clear_title_sprites();
    update_title_sprite(5);
    update_title_sprite(-1);
    update_title_sprite(title_sprite_capacity);
    EXPECT_FALSE(title_sprite_finished(5));
    EXPECT_EQ(spawn_title_sprite(1, 0, 0, 0, 5), 5);
}
