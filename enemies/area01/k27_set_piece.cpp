// Kind 27 of areas 1-3 (and the set pieces that areas 5 and 6 hand over):
// the large decorative picture of the background, built of parts at a
// depth of the parallax layers, tinted by the stage in the area.
#include "core/assets/asset_tables.h"
#include "core/geometry/terrain.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "core/world/scene_state.h"
#include "enemies/enemy_members.h"
#include "enemies/shared/area_rules.h"
#include "enemies/shared/step_toward.h"
#include "platform/kit_sys.h"

namespace {

constexpr int piece_kind = 27;
constexpr int area6_piece_kind = 36, area6_beacon_kind = 37;
constexpr int pulse_period = 320;
constexpr short pulse_step = 2;

struct Piece {
    short x, y;
    short frame;
};

const Piece tower[13] = {{1, -21, 1},    {-11, -52, 0}, {17, -48, 1},   {-17, -94, 0}, {28, -80, 1},
                         {-43, -106, 0}, {-73, -129, 1}, {-3, -124, 0}, {35, -118, 1}, {1, -21, 0},
                         {17, -48, 1},   {28, -80, 0},   {-73, -129, 1}};
const Piece crane[6] = {{7, -12, 1}, {0, -16, 0}, {-19, -29, 1}, {-17, -24, 0}, {32, -36, 1}, {28, -32, 0}};
const Piece lights[5] = {{-336, 0, 0}, {-112, 0, 0}, {112, 0, 0}, {336, 0, 0}, {0, 0, 1}};

struct Lamp {
    short x, angle, frame;
};
const Lamp lamps[9] = {{-60, 704, 5},  {180, 752, 6}, {240, 792, 6},  {640, 832, 5}, {720, 776, 6},
                       {960, 763, 6},  {1300, 704, 5}, {1500, 774, 6}, {1600, 754, 6}};
const short area6_frames[8] = {0, 0, 8, 8, 0, 0, 8, 8};

void add_piece(Enemy& e, short position, int kind, int x, int y, short angle, int frame)
{
    AreaPartSpec s{2, static_cast<signed char>(position), static_cast<signed char>(position),
                   static_cast<signed char>(kind), static_cast<short>(x), static_cast<short>(y), angle, 0, 0, frame};
    add_area_part(e, s);
}

void add_pieces(Enemy& e, const Piece* pieces, int count)
{
    for (short i = 0; i < count; ++i) add_piece(e, i, piece_kind, pieces[i].x, pieces[i].y, 0, pieces[i].frame);
}

int stage_of_area() { return stage_id % 4 == 0 ? 4 : stage_id % 4; }

void set_tint(Enemy& e, int s)
{
    if (s >= 3) {
        e.spawn_value = 255;
        e.work_i0 = 192;
        e.work_i1 = 224;
    } else if (s == 1) {
        e.spawn_value = 192;
        e.work_i0 = 224;
        e.work_i1 = 255;
    } else {
        e.spawn_value = 255;
        e.work_i0 = 255;
        e.work_i1 = 255;
    }
}

void place_area6_variant(Enemy& e, short flags)
{
    double p1 = parallax_divisor[1], p2 = parallax_divisor[2];
    switch (flags) {
    case 0:
        e.depth = (p1 + p2) / 2;
        e.scale = 80;
        e.x = -50 * e.depth;
        e.y = 130 * e.depth;
        break;
    case 1:
        e.depth = (3 * p2 + p1) / 4;
        e.scale = 100;
        e.x = 100 * e.depth;
        e.y = 110 * e.depth;
        break;
    case 2:
        e.depth = (3 * p1 + p2) / 4;
        e.scale = 60;
        e.x = 250 * e.depth;
        e.y = 100 * e.depth;
        break;
    default: e.depth = (p1 + p2) / 2; break;
    }
    for (short i = 0; i < 8; ++i) {
        // order matters: replays draw x before y
        int ox = sys_rand() % 121 - 60;
        int oy = sys_rand() % 81 - 40;
        add_piece(e, i, area6_piece_kind, ox, oy, 0, area6_frames[i]);
    }
    add_piece(e, 8, area6_beacon_kind, 0, 0, 768, 0);
    e.frame = 0;
}

// Places the area's variant; false when this record has none here.
bool build_variant(Enemy& e, int area, int s, short flags)
{
    double p1 = parallax_divisor[1], p2 = parallax_divisor[2];
    switch (area) {
    case 1:
        // both records of the stage start build the same tower in the same place
        if (s == 3) {
            e.x = 125 * e.depth + 64;
            e.y = 11 * e.depth + 64;
        } else {
            e.x = 64 - 3 * e.depth;
            e.y = (s == 4 ? 45 : 42) * e.depth + 64;
        }
        add_pieces(e, tower, 13);
        return true;
    case 2:
        if (flags == 0) {
            e.x = 165 * e.depth + 64;
            e.y = 64 - 59 * e.depth;
            add_pieces(e, crane, 6);
            return true;
        }
        if (s <= 2) return false;
        e.depth = p2;
        e.x = 92 * e.depth;
        e.y = (s == 3 ? 118 : 150) * e.depth;
        for (short k = 0; k < (s == 3 ? 5 : 2); ++k) {
            add_piece(e, static_cast<short>(2 * k), piece_kind, 448 * k, 0, 0, 2);
            add_piece(e, static_cast<short>(2 * k + 1), piece_kind, 448 * k, 0, 0, 3);
        }
        return true;
    case 3:
        if (s >= 3) return false;
        e.depth = 1.0;
        e.x = 448;
        e.y = map_height * 8;
        add_pieces(e, lights, 5);
        e.work_i2 = 0;
        e.blend_value = 255;
        return true;
    case 5:
        if (s == 4) return false;
        e.depth = (p1 + p2) / 2;
        e.x = 64;
        e.y = 100 * e.depth + 64;
        for (short i = 0; i < 9; ++i) add_piece(e, i, piece_kind, lamps[i].x, 0, lamps[i].angle, lamps[i].frame);
        return true;
    case 6: place_area6_variant(e, flags); return true;
    default:
        // area 4's handed-over records, and any other area, place nothing
        return true;
    }
}

void spawn_set_piece(Enemy& e)
{
    int area = area_of_stage(-1);
    int s = stage_of_area();
    short flags = e.frame;
    e.state = enemy_live;
    e.depth = parallax_divisor[0];
    set_tint(e, s);
    e.rough_radius = 256;
    e.margin_x = 256;
    e.margin_y = 256;
    e.collision_class = 0;
    e.leave_off_screen = 0;
    if (!build_variant(e, area, s, flags)) {
        e.state = enemy_free;
        return;
    }
    e.brightness = -1;
}

// The lights of area 3 pulse slowly while the piece holds its place.
void pulse_lights(Enemy& e)
{
    int s = stage_of_area();
    e.x = 448;
    e.y = map_height * 8;
    if (e.state_timer % pulse_period == 0) e.work_i2 = e.work_i2 == 0 ? 1 : 0;
    short target;
    if (e.work_i2 == 0) target = s == 1 ? 255 : 192;
    else target = s == 1 ? 192 : 0;
    e.blend_value = step_toward<short>(e.blend_value, target, pulse_step);
}

}  // namespace

void update_enemy_k27_area1(Enemy& e)
{
    if (e.state == enemy_spawned) spawn_set_piece(e);
    else if (e.state == enemy_live && area_of_stage(-1) == 3) pulse_lights(e);
    // Kept on purpose: the set piece never dies, yet a boss's flash wipes it
    // to state 3 with the rest. It then stays there for the rest of the
    // stage, drawn and still, with its pieces; freeing it would give later
    // spawns other slot numbers than recorded runs have.
}
