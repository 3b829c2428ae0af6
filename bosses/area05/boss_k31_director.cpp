// The director of the area-5 boss fight: unseen and never hit, it waits for
// the stage's opening, brings in the three flying pieces at once, and once
// they are all shot down warns, switches the music and calls up the boss.
#include "bosses/boss_members.h"
#include "core/geometry/terrain.h"
#include "core/stage/camera.h"
#include "core/stage/stage_event.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "core/world/scene_state.h"
#include "platform/kit_sys.h"

namespace {

constexpr int opening_frames = 240;     // the stage's opening, before the pieces come
constexpr int boss_after = 320;         // frames of warning before the boss
constexpr short fight_count = 4;        // the three pieces and the boss to come
constexpr int boss_spawn_id = 160;      // kind 32 in slots 480-799
constexpr double boss_below_view = 128;
constexpr short boss_map_row = 1;
constexpr int warning_event = 2;
constexpr int music_switch_event = 5;
constexpr double view_height = 224;

enum Phase : short { opening, pieces_fighting, warning };

struct PieceSpawn {
    int spawn_id;
    short flags;        // the first picture: 8 for the second kind-34 piece
};

// In gauge order: the beam piece, the splitting-shot piece, the stream piece.
constexpr PieceSpawn pieces[3] = {{98, 0}, {99, 0}, {98, 8}};

// Three starting points, one below the view and two above it.
struct Point {
    double x, y_from_view_top;
};
constexpr Point points[3] = {{256, -256}, {416, -128}, {416, view_height + 96}};

void start(Enemy& e)
{
    e.awake = 1;
    e.state = enemy_live;
    e.rough_radius = 0.0;
    e.collision_class = 0;
    e.wipe_flag = 0;
    boss_script_state = 0;
    e.margin_x = -1.0;
    e.margin_y = -1.0;
    e.phase = opening;
}

void bring_pieces(Enemy& e)
{
    if (frame_counter <= opening_frames) {
        e.state_timer = 0;
        return;
    }
    // the draw turns the points round the pieces: r = 1 puts piece 0 at the second point
    int r = sys_rand() % 3;
    for (int i = 0; i < 3; ++i) {
        const Point& at = points[(i + r) % 3];
        spawn_enemy(pieces[i].spawn_id, 0, at.x, at.y_from_view_top - scroll_y, -1, i, pieces[i].flags, 0, 0, 0, 0);
    }
    e.phase = pieces_fighting;
    // set whether or not the pieces were made, as the fight always has
    boss_count = fight_count;
}

void wait_for_pieces(Enemy& e)
{
    if (boss_count != 1) return;
    boss_gauge_count = 0;
    spawn_stage_event(warning_event, 0, 0, 0, nullptr, nullptr, 0, 0);
    spawn_stage_event(music_switch_event, 0, 0, 0, nullptr, nullptr, 0, 1);
    e.state_timer = 0;
    e.phase = warning;
}

void bring_boss(Enemy& e)
{
    if (e.state_timer <= boss_after) return;
    spawn_enemy(boss_spawn_id, 0, map_width * 16 * 0.5, view_height - scroll_y + boss_below_view, -1, boss_map_row, 0,
                0, 0, 0, 0);
    // freed, not counted: the boss keeps the count from here
    e.state = enemy_free;
}

}  // namespace

void update_boss_k31_area5(Enemy& e)
{
    if (e.state == enemy_spawned) {
        start(e);
        return;
    }
    if (e.state != enemy_live) return;
    switch (e.phase) {
    case opening: bring_pieces(e); break;
    case pieces_fighting: wait_for_pieces(e); break;
    case warning: bring_boss(e); break;
    default: break;
    }
}
