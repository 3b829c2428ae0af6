// Kinds 21 and 23 of area 4: an invisible spawner on the map's border that
// sends crawlers in at a steady period, warning with a sign at the border
// first; the crawlers creep along the terrain surface (their hatch part
// launches at the robot). Kind 23 is the smaller, slower crawler from a
// faster spawner.
#include "core/effects/explosions.h"
#include "core/geometry/terrain.h"
#include "core/geometry/view_test.h"
#include "core/stage/stage_event.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "enemies/enemy_members.h"
#include "enemies/shared/area_rules.h"
#include "parts/shared/part_routines.h"

namespace {

struct CrawlerKind {
    int period;          // frames between crawlers
    int crawler_id;      // spawn id of the crawler
    int hp;
    short hit_radius;
    short box;           // half width, top and bottom alike
    double rough_radius;
    double speed;
    bool small_explosion;
};

constexpr CrawlerKind large_crawler = {160, 85, 32, 14, 16, 24, 1.0, false};
constexpr CrawlerKind small_crawler = {120, 87, 16, 9, 12, 16, 0.67, true};

constexpr int alert_lead = 48;
constexpr int side_alert = 11, top_alert = 9;
constexpr double far_from_view = 2240;
constexpr double border_step = 32;
constexpr int picture_beat = 3;
constexpr short first_picture = 1, last_picture = 8;

void start_spawner(Enemy& e, const CrawlerKind& k)
{
    e.state = enemy_live;
    e.rough_radius = 0;
    e.collision_class = 0;
    e.spawn_value = k.period;
    e.margin_x = -1;
    e.margin_y = -1;
    if (e.cell_row != 0 && e.cell_row != map_height - 1) {
        e.work_i0 = e.cell_column == 0 ? 512 : 0;
        e.x += e.cell_column == 0 ? -border_step : border_step;
    } else {
        e.work_i0 = e.cell_row == 0 ? 768 : 256;
        e.y += e.cell_row == 0 ? -border_step : border_step;
    }
}

void run_spawner(Enemy& e, const CrawlerKind& k)
{
    if (stage_clear_state > 0) {
        // twice: the driver's advance after the member still leaves it
        // falling, where the shared fire clock's hold would leave it standing
        e.counter -= 2;
        return;
    }
    bool on_side = e.work_i0 == 512 || e.work_i0 == 0;
    if (e.counter == e.spawn_value - alert_lead) {
        short angle = static_cast<short>(e.work_i0);
        if (on_side) spawn_stage_event(side_alert, angle, 0, e.y, nullptr, nullptr, 0, 0);
        else spawn_stage_event(top_alert, angle, e.x, 0, nullptr, nullptr, 0, 0);
    }
    // until the stage is clear nothing holds the count, which starts at 0:
    // it meets the period before it could pass it
    if (run_fire_clock(e.counter, e.spawn_value, false) && !is_outside_view(e.x, e.y, far_from_view, 1.0))
        spawn_enemy(k.crawler_id, 0, e.x, e.y, e.cell_column, e.cell_row, 1, 0, 0, 0, 0);
}

void start_crawler(Enemy& e, const CrawlerKind& k)
{
    e.rough_radius = k.rough_radius;
    e.margin_x = -1;
    e.margin_y = -1;
    e.state = enemy_live;
    e.leave_off_screen = 1;
    e.hp = k.hp;
    e.hp_max = k.hp;
    e.score_value = area_score_value(e.hp_max);
    e.hit_radius[0] = k.hit_radius;
    e.hit_x[0] = 0;
    e.hit_y[0] = 0;
    e.box_half_width = k.box;
    e.box_top = k.box;
    e.box_bottom = k.box;
    e.work_d4 = k.speed;
    add_area_part(e, {2, 0, 0, static_cast<signed char>(e.kind), 0, 0, 0, 0, 0, 0});
    crawl_around_curve(e.cell_column * 16 + 8, e.cell_row * 16 + 8, 0, &e.heading, &e.vx, &e.vy, &e.x, &e.y);
    e.angle = 0;
}

void run_crawler(Enemy& e, const CrawlerKind& k)
{
    crawl_around_curve(e.x, e.y, e.work_d4, &e.heading, &e.vx, &e.vy, &e.x, &e.y);
    if (e.state_timer % picture_beat == 0 && ++e.frame > last_picture) e.frame = first_picture;
    double reach = 2 * k.rough_radius;
    if (e.x < -reach || e.x > map_width * 16 + reach || e.y < -reach || e.y > map_height * 16 + reach)
        e.state = enemy_free;
}

// The spawner keeps picture 0; a crawler's pictures run 1-8 from its spawn
// flags of 1, so the picture tells them apart on every frame.
void update_crawler_kind(Enemy& e, const CrawlerKind& k)
{
    bool spawner = e.frame == 0;
    switch (e.state) {
    case enemy_spawned:
        if (spawner) start_spawner(e, k);
        else start_crawler(e, k);
        break;
    case enemy_live:
        if (spawner) run_spawner(e, k);
        else run_crawler(e, k);
        break;
    case enemy_dying:
        if (!spawner) {
            if (k.small_explosion) explode_small(1, e.x, e.y);
            else explode_medium(1, e.x, e.y, 1, 1);
        }
        e.state = enemy_free;
        break;
    default: break;
    }
    if (!spawner) {
        e.anchor_x = e.x;
        e.anchor_y = e.y;
    }
}

}  // namespace

void update_enemy_k21_area4(Enemy& e) { update_crawler_kind(e, large_crawler); }
void update_enemy_k23_area4(Enemy& e) { update_crawler_kind(e, small_crawler); }
