// Area 4's edge spawners (kinds 21 and 23) and their crawlers.
#include <gtest/gtest.h>

#include "core/stage/camera.h"
#include "core/effects/effect.h"
#include "core/stage/stage_state.h"
#include "area4_world.h"

namespace {

struct SpawnerCase {
    const char* name;
    int id;            // the spawner's id; its crawlers come with the same id
    int period;
    int column, row;
    double x, y;       // where the spawner stands after its set-up
    int event_kind;
    double event_x, event_y;
    short angle;
};

// Cells are placed at their centres (16 c + 8, 16 r + 8); the spawner moves
// 32 out of the map through the border it sits on.
const SpawnerCase spawner_cases[] = {
    {"LeftBorder", 85, 160, 0, 5, -24, 88, 11, 0, 88, 512},
    {"RightBorder", 85, 160, 99, 5, 1624, 88, 11, 0, 88, 0},
    {"TopRow", 87, 120, 10, 0, 168, -24, 9, 168, 0, 768},
    {"BottomRow", 87, 120, 10, 49, 168, 824, 9, 168, 0, 256},
};

class EdgeSpawner : public Area4World, public ::testing::WithParamInterface<SpawnerCase> {};

TEST_P(EdgeSpawner, WarnsAtItsBorder48FramesBeforeEachCrawler)
{
    const SpawnerCase& c = GetParam();
    Enemy& e = *spawn_enemy(c.id, 0, c.column * 16 + 8, c.row * 16 + 8, c.column, c.row, 0, 0, 0, 0, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_DOUBLE_EQ(e.x, c.x);
    EXPECT_DOUBLE_EQ(e.y, c.y);
    EXPECT_EQ(e.work_i0, c.angle);
    EXPECT_EQ(e.collision_class, 0);
    EXPECT_EQ(e.spawn_value, c.period);
    // never culled: the margin test never sees it outside
    EXPECT_DOUBLE_EQ(e.rough_radius, 0);
    EXPECT_DOUBLE_EQ(e.margin_x, -1);
    EXPECT_DOUBLE_EQ(e.margin_y, -1);
    int alert_frame = -1, crawler_frame = -1;
    for (int f = 1; f <= c.period + 2 && crawler_frame < 0; ++f) {
        update_enemy(e, 0);
        if (alert_frame < 0 && event_of_kind(c.event_kind)) {
            alert_frame = f;
            // raised on the frame the activity counter stood at the period - 48
            EXPECT_EQ(e.counter, c.period - 48 + 1);
        }
        if (enemy_table[e.slot + 1].kind >= 0) crawler_frame = f;
    }
    ASSERT_GE(alert_frame, 0);
    ASSERT_GE(crawler_frame, 0);
    EXPECT_EQ(crawler_frame - alert_frame, 48);
    const StageEvent* alert = event_of_kind(c.event_kind);
    EXPECT_DOUBLE_EQ(alert->x, c.event_x);
    EXPECT_EQ(alert->angle, c.angle);
    if (c.event_kind == 11) {
        EXPECT_DOUBLE_EQ(alert->y, c.event_y);
    }
    const Enemy& crawler = enemy_table[e.slot + 1];
    EXPECT_EQ(crawler.kind, c.id - 64);
    EXPECT_EQ(crawler.frame, 1);
    EXPECT_EQ(crawler.spawn_flag, 0);
    EXPECT_DOUBLE_EQ(crawler.x, c.x);
    EXPECT_DOUBLE_EQ(crawler.y, c.y);
    EXPECT_EQ(crawler.cell_column, c.column);
    EXPECT_EQ(crawler.cell_row, c.row);
}

INSTANTIATE_TEST_SUITE_P(Area4, EdgeSpawner, ::testing::ValuesIn(spawner_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Area4World, EdgeSpawnerFarOutsideTheViewSendsNoCrawler)
{
    // the view from x 3000 on: the spawner's point is 3024 px left of it
    Enemy& e = *spawn_enemy(85, 0, 8, 88, 0, 5, 0, 0, 0, 0, 0);
    scroll_x = -3000;
    run_frames(e, 170);
    EXPECT_NE(event_of_kind(11), nullptr);
    EXPECT_LT(enemy_table[e.slot + 1].kind, 0);
    EXPECT_LT(e.counter, 20);   // the count still started over
}

TEST_F(Area4World, EdgeSpawnerOfAClearedStageShowsAndSendsNothing)
{
    Enemy& e = *spawn_enemy(85, 0, 8, 88, 0, 5, 0, 0, 0, 0, 0);
    update_enemy(e, 0);
    stage_clear_state = 2;
    run_frames(e, 400);
    EXPECT_EQ(event_of_kind(11), nullptr);
    EXPECT_LT(enemy_table[e.slot + 1].kind, 0);
    EXPECT_LT(e.counter, 0);
    stage_clear_state = 0;
}

struct CrawlerCase {
    const char* name;
    int id;
    int hp;
    int score;         // max(2, trunc(sqrt(hp)) x 4) x 2 x 10 on NORMAL
    double speed;
    double rough_radius;
    short circle;
};

const CrawlerCase crawler_cases[] = {
    {"Large", 85, 32, 400, 1.0, 24, 14},
    {"Small", 87, 16, 320, 0.67, 16, 9},
};

class Crawler : public Area4World, public ::testing::WithParamInterface<CrawlerCase> {};

// A crawler on a cell without a shape keeps its first heading (0, right)
// and creeps along it at its speed.
TEST_P(Crawler, CreepsAlongWithItsHatchAndScoresWhenDestroyed)
{
    const CrawlerCase& c = GetParam();
    Enemy& e = *spawn_enemy(c.id, 0, 328, 152, 20, 9, 1, 0, 0, 0, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.hp, c.hp);
    EXPECT_EQ(e.score_value, c.score);
    EXPECT_DOUBLE_EQ(e.rough_radius, c.rough_radius);
    EXPECT_EQ(e.hit_radius[0], c.circle);
    EXPECT_EQ(e.leave_off_screen, 1);
    EXPECT_DOUBLE_EQ(e.x, 328);
    EXPECT_EQ(e.part_count_2, 1);
    EXPECT_EQ(part(e, 2, 0).kind, c.id - 64);
    run_frames(e, 30);
    EXPECT_NEAR(e.x, 328 + 30 * c.speed, 1e-9);
    EXPECT_DOUBLE_EQ(e.anchor_x, e.x);
    bool saw_first = false, saw_last = false;
    for (int i = 0; i < 30; ++i) {
        update_enemy(e, 0);
        ASSERT_GE(e.frame, 1);
        ASSERT_LE(e.frame, 8);
        saw_first |= e.frame == 1;
        saw_last |= e.frame == 8;
    }
    EXPECT_TRUE(saw_first && saw_last);
    int before = run.score;
    damage_enemy(e, c.hp);
    EXPECT_EQ(run.score - before, c.score);
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_free);
    EXPECT_GT(live_effects(), 0);
}

TEST_P(Crawler, LeavingTheMapByTwiceItsRadiusRemovesItSilently)
{
    const CrawlerCase& c = GetParam();
    double edge = map_width * 16 + 2 * c.rough_radius;
    Enemy& e = *spawn_enemy(c.id, 0, edge - c.speed / 2, 152, 20, 9, 1, 0, 0, 0, 0);
    update_enemy(e, 0);   // set up where it stands
    int before = run.score;
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_free);
    EXPECT_EQ(run.score, before);
    EXPECT_EQ(live_effects(), 0);
}

INSTANTIATE_TEST_SUITE_P(Area4, Crawler, ::testing::ValuesIn(crawler_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
