// Stage maps a player can cross: a ground line with steps, platforms,
// breakable walls, items, map-placed enemies of the area's kinds, the boss
// near the end, piece anchors with their map pieces, and a background map.
#include <cstdio>
#include <string>
#include <vector>

#include "fmf_writer.h"
#include "generator.h"

namespace {

// Layers of a stage map.
constexpr int back_chips = 0;
constexpr int front_chips = 1;
constexpr int enemy_layer = 2;
constexpr int object_layer = 3;

// Object-layer codes.
constexpr int code_solid = 1;
constexpr int code_solid_too = 33;
constexpr int code_small_curve = 10;
constexpr int code_anchor = 64;
constexpr int code_alternatives = 79;   // + the number of alternatives
constexpr int code_area_wide = 96;
constexpr int code_spawn_first_frame = 144;
constexpr int code_respawning = 149;
constexpr int code_item = 176;
constexpr int code_item_flag1 = 177;
constexpr int code_start = 128;
constexpr int code_spawn_flags = 160;      // + the flags

// Front-layer chips: 0-63 breakable look, 128-191 hardened ground.
constexpr int hard_chip = 128;
constexpr int boss_kind = 31;
// Ids 0-63 make harmless records that shots pass through; the boss's id
// is its kind in the second band.
constexpr int boss_id = 64 + boss_kind;

// Area 1's boss stage is a short arena: the boss holds x 48 or 432 and
// charges between them through a wall of blocks, entering from the right.
constexpr int arena_width = 64;
constexpr int arena_wall_column = 14;
constexpr int arena_wall_height = 7;
constexpr int arena_boss_column = 30;
constexpr int arena_boss_height = 8;
// Area 2's boss stage is the same arena without the wall of blocks: the
// twins' director stands where area 1's boss does, and no side walls rise
// above the ground, so that the twins can leap in from beyond the map edges.
constexpr int twin_director_id = 64 + 32;
// Area 5's boss stage is the same arena, clear of enemies and blocks: its
// pieces come in at fixed points near the map's left end, where the robot
// starts, and its boss hovers at the map's centre and runs to its ends. The
// director waits in the first view, so that it wakes as the stage starts.
constexpr int piece_director_column = 14;
constexpr int piece_director_height = 6;
// Its floor lies low, so that the view's centre line, where the pieces
// head first, is open air.
constexpr int piece_arena_ground = 21;

// The mid-bosses of areas 3 and 4 fly, and their bodies reach 45 and 32 px
// below their centres: their cells stand this many tiles higher than a
// walker's, clear of the ground.
constexpr int area3_midboss_lift = 3;
constexpr int area4_midboss_lift = 4;
// The area-6 mid-boss reaches 40 px below its centre. In the area's first
// stage it waits 96 px lower still, at the bottom of a pit that the last
// columns sink into, until the view has followed the robot down.
constexpr int area6_midboss_lift = 3;
constexpr int area6_pit_midboss_lift = 9;
constexpr int area6_pit_ground = 23;

constexpr int piece_width = 8;
constexpr int piece_height = 6;
constexpr int stage_piece_alternatives = 3;
constexpr int area_piece_alternatives = 2;

struct StageMap {
    std::string folder;     // under data_noenc/map/
    int area;               // 1-8, or 201 for the tutorial
    int stage_in_area;
    bool has_boss;
};

// The extra boss flies in at its director's height from beyond the map's
// right end and keeps its 80 px body clear of the ground there: the
// director waits this many tiles above a walker's cell.
constexpr int extra_boss_lift = 8;

int extra_boss_director_lift(const StageMap& stage)
{
    return stage.area == 8 && stage.stage_in_area == 2 ? extra_boss_lift : 0;
}

int flying_midboss_lift(const StageMap& stage)
{
    if (stage.stage_in_area > 3) return 0;
    if (stage.area == 6) return stage.stage_in_area == 1 ? area6_pit_midboss_lift : area6_midboss_lift;
    return stage.area == 3 ? area3_midboss_lift : stage.area == 4 ? area4_midboss_lift : 0;
}

uint32_t hash_name(const std::string& name)
{
    uint32_t h = 2166136261u;
    for (unsigned char c : name)
        h = (h ^ c) * 16777619u;
    return h | 1;
}

void put_solid(FmfBuilder* map, int x, int y, int chip)
{
    map->set(object_layer, x, y, chip_of(code_solid));
    map->set(front_chips, x, y, chip_of(chip));
}

// the enemy layer stores the spawn id plus one (0 means "none")
constexpr uint16_t enemy_chip(int id) { return chip_of(id + 1); }

void put_enemy(FmfBuilder* map, int x, int y, int kind)
{
    map->set(enemy_layer, x, y, enemy_chip(kind));
}

int pick_kind(int area, SeededRandom* random)
{
    // area 1 places ids of the band from slot 160 (64 + kind): ids below 64
    // make enemies the robot's shots pass through
    static const int area1[] = {64, 65, 66, 68, 69, 71, 86, 87};
    // area 2's own kinds are placed where a player meets them, and its liquid
    // line once (place_area2_and_3_enemies); standard kinds keep their draws
    static const int area2[] = {0, 1, 4, 7, 9, 0, 1, 7};
    // in areas 3 and 6 kind 9 is the drone that only a carrier's hatch throws: a
    // placed one would have no throw to fly with, so the finned flyer takes its place;
    // the missile pod comes in the band from slot 480, where its successors come too
    static const int area3[] = {0, 1, 2, 5, 6, 7, 10, 149};
    // area 4's floor launcher (86) and its two gunships (89, 90) take ids the
    // robot's shots can hit; its edge spawners, emitters and escorts are
    // placed by place_area4_enemies
    static const int area4[] = {0, 1, 4, 7, 86, 89, 90};
    static const int area5[] = {0, 1, 4, 7, 21, 26};
    // area 6's own kinds are placed by place_area6_enemies: an orb needs its
    // spinner and the liquid line comes once, so the picks keep to standard kinds
    static const int area6[] = {0, 1, 5, 7, 10, 0, 1};
    static const int standard[] = {0, 1, 7};
    auto pick = [random](const int* kinds, int count) { return kinds[random->below(count)]; };
    switch (area) {
    case 1: return pick(area1, 8);
    case 2: return pick(area2, 8);
    case 3: return pick(area3, 8);
    case 4: return pick(area4, 7);
    case 5: return pick(area5, 6);
    case 6: return pick(area6, 7);
    default: return pick(standard, 3);
    }
}

// Area 1's own enemies where a player meets them on the way to the boss: hover
// pods sinking in high above the ground, a landed flyer, armed walkers and a
// swarm generator in the air within the spawn window of a robot on the
// ground (the map stores it a row higher; its drones start upward).
void place_area1_enemies(FmfBuilder* map, const std::vector<int>& ground)
{
    struct Placed {
        int column, rows_above_ground, id;  // rows_above_ground -1: the map's row 6
    };
    // spawn ids: 149 the pod in the band from slot 480 where its successors
    // come too, 64 + kind the others
    static const Placed placed[] = {{24, 7, 149}, {34, 1, 86}, {58, 1, 87}, {70, 7, 149},
                                    {80, -1, 94}, {104, 1, 87}, {112, 7, 149}, {118, 1, 86}};
    for (const Placed& p : placed) {
        int row = p.rows_above_ground < 0 ? 6 : ground[static_cast<size_t>(p.column)] - p.rows_above_ground;
        put_enemy(map, p.column, row, p.id);
    }
}

// The standard kinds an area's picks leave out, placed where a player meets
// them on stages no recorded run plays: the first set's on areas 2, 4 and 5,
// the second set's on areas 3 and 6. Ids are 64 + kind, so shots can hit
// them, except for the signal object's GO arrows, which need a slot below 160.
enum class Spot {
    ground,        // on the ground line: walkers, carriers, floor pods
    air,           // five rows above the ground: flyers
    floor_pair,    // a hatch needs both tiles under it
    ledge_pair,    // on two tiles of a platform, high enough to be seen from the air
    ceiling,       // under a platform: pods
    ceiling_pair,  // under two platform tiles: hatches
    right_wall,    // left of a platform, against its first tile
    left_wall,     // right of a platform, against its last tile
    high_air,      // eight rows above the ground: area 4's lightning emitters
};

struct Extra {
    int id;
    Spot spot;
    int flags;        // spawn flags by the object code 160 + flags in its cell
    int from_column;  // the first column tried
};

struct StageExtras {
    int area, stage_in_area;
    Extra extras[6];
};

constexpr int standard_id = 64;
constexpr int no_extra = -1;
constexpr Extra end_of_list = {no_extra, Spot::ground, 0, 0};

// Pods: flags 0 small, 1 medium, 2 large. Carriers: flags name the child
// kind (first set 3, 9 or 10; second set 0, 1 or 2). Signal 15 in the
// first band raises GO arrows; 64 + 15 leaves an item.
const StageExtras stage_extras[] = {
    {2, 2, {{standard_id + 3, Spot::ground, 0, 22}, {standard_id + 6, Spot::ground, 0, 54},
            {standard_id + 6, Spot::ceiling, 1, 60}, {standard_id + 8, Spot::air, 0, 70},
            {standard_id + 12, Spot::ledge_pair, 0, 104}, end_of_list}},
    {2, 3, {{15, Spot::ground, 0, 18}, {standard_id + 10, Spot::ground, 0, 24},
            {standard_id + 13, Spot::air, 0, 56}, {standard_id + 6, Spot::right_wall, 2, 60},
            {standard_id + 20, Spot::ground, 3, 104}, end_of_list}},
    {2, 4, {{standard_id + 16, Spot::air, 0, 24}, {standard_id + 12, Spot::ceiling_pair, 0, 52},
            {standard_id + 19, Spot::air, 0, 70}, end_of_list}},
    {4, 1, {{standard_id + 17, Spot::air, 0, 26}, {standard_id + 15, Spot::ground, 0, 54},
            {standard_id + 11, Spot::ground, 0, 104}, end_of_list}},
    {4, 2, {{standard_id + 18, Spot::air, 0, 26}, {standard_id + 6, Spot::left_wall, 2, 52},
            {standard_id + 20, Spot::ground, 9, 104}, end_of_list}},
    {4, 3, {{standard_id + 3, Spot::ground, 0, 22}, {standard_id + 12, Spot::ceiling_pair, 0, 52},
            {standard_id + 8, Spot::air, 0, 104}, end_of_list}},
    {4, 4, {{standard_id + 13, Spot::air, 0, 24}, {standard_id + 19, Spot::air, 0, 70}, end_of_list}},
    {5, 1, {{standard_id + 10, Spot::ground, 0, 22}, {standard_id + 16, Spot::air, 0, 52},
            {standard_id + 12, Spot::ledge_pair, 0, 70}, {standard_id + 18, Spot::air, 0, 104}, end_of_list}},
    {5, 2, {{standard_id + 6, Spot::ground, 1, 22}, {standard_id + 17, Spot::air, 0, 52},
            {standard_id + 20, Spot::ground, 10, 70}, {standard_id + 11, Spot::ground, 0, 104}, end_of_list}},
    {5, 3, {{standard_id + 8, Spot::air, 0, 22}, {standard_id + 3, Spot::ground, 0, 54},
            {standard_id + 19, Spot::air, 0, 104}, end_of_list}},
    {5, 4, {{15, Spot::ground, 0, 18}, {standard_id + 13, Spot::air, 0, 52}, end_of_list}},
    {3, 2, {{standard_id + 8, Spot::air, 0, 24}, {standard_id + 12, Spot::floor_pair, 0, 54},
            {standard_id + 13, Spot::air, 0, 70}, {standard_id + 20, Spot::ground, 1, 104}, end_of_list}},
    {3, 3, {{standard_id + 16, Spot::air, 0, 24}, {standard_id + 12, Spot::ceiling_pair, 0, 52},
            {standard_id + 18, Spot::air, 0, 104}, end_of_list}},
    {3, 4, {{standard_id + 17, Spot::air, 0, 24}, {standard_id + 15, Spot::ground, 0, 54},
            {standard_id + 19, Spot::air, 0, 70}, end_of_list}},
    {6, 2, {{standard_id + 8, Spot::air, 0, 24}, {standard_id + 12, Spot::floor_pair, 0, 54},
            {standard_id + 16, Spot::air, 0, 70}, {standard_id + 18, Spot::air, 0, 104}, end_of_list}},
    {6, 3, {{standard_id + 13, Spot::air, 0, 24}, {standard_id + 17, Spot::air, 0, 54},
            {standard_id + 20, Spot::ground, 2, 70}, {standard_id + 19, Spot::air, 0, 104}, end_of_list}},
    {6, 4, {{15, Spot::ground, 0, 18}, {standard_id + 18, Spot::air, 0, 24},
            {standard_id + 12, Spot::ceiling_pair, 0, 52}, end_of_list}},
};

constexpr int air_rows = 5;
constexpr int high_air_rows = 8;
constexpr int first_extra_column = 16;

bool is_solid_cell(const FmfBuilder& map, int x, int y)
{
    if (x < 0 || y < 0 || x >= map.width || y >= map.height) return false;
    return map.get(object_layer, x, y) == chip_of(code_solid);
}

// Nothing placed, no object code and no tile in the cell.
bool is_free_cell(const FmfBuilder& map, int x, int y)
{
    if (x < 1 || y < 0 || x >= map.width - 1 || y >= map.height) return false;
    return map.get(enemy_layer, x, y) == empty_chip && map.get(object_layer, x, y) == empty_chip;
}

// The row of a platform tile above the ground in column x whose cell below is open, or -1.
int platform_row(const FmfBuilder& map, const std::vector<int>& ground, int x)
{
    for (int y = 1; y < ground[static_cast<size_t>(x)] - 1; ++y)
        if (is_solid_cell(map, x, y) && !is_solid_cell(map, x, y + 1)) return y;
    return -1;
}

// The cell an extra takes from column x on, or false where the column does not suit it.
bool spot_at(const FmfBuilder& map, const std::vector<int>& ground, Spot spot, int x, int* cx, int* cy)
{
    int g = ground[static_cast<size_t>(x)];
    *cx = x;
    switch (spot) {
    case Spot::ground:
        *cy = g - 1;
        return is_free_cell(map, x, g - 1);
    case Spot::air:
        *cy = g - 1 - air_rows;
        for (int y = *cy - 1; y <= g - 1; ++y)
            if (!is_free_cell(map, x, y)) return false;
        return true;
    case Spot::high_air:
        *cy = g - 1 - high_air_rows;
        for (int y = *cy - 1; y <= g - 1; ++y)
            if (!is_free_cell(map, x, y)) return false;
        return true;
    case Spot::floor_pair:
        *cy = g - 1;
        return ground[static_cast<size_t>(x + 1)] == g && is_free_cell(map, x, g - 1) &&
               is_free_cell(map, x + 1, g - 1);
    case Spot::ledge_pair: {
        int p = platform_row(map, ground, x);
        if (p < 1 || !is_solid_cell(map, x + 1, p)) return false;
        *cy = p - 1;
        return is_free_cell(map, x, p - 1) && is_free_cell(map, x + 1, p - 1);
    }
    case Spot::ceiling:
    case Spot::ceiling_pair: {
        int p = platform_row(map, ground, x);
        if (p < 0) return false;
        *cy = p + 1;
        if (!is_free_cell(map, x, p + 1) || is_solid_cell(map, x, p + 2)) return false;
        return spot == Spot::ceiling || is_solid_cell(map, x + 1, p);
    }
    case Spot::right_wall:
    case Spot::left_wall: {
        // the wall is the platform's end tile one column over
        int wall = spot == Spot::right_wall ? x + 1 : x - 1;
        int p = platform_row(map, ground, wall);
        if (p < 0) return false;
        *cy = p;
        return is_free_cell(map, x, p) && !is_solid_cell(map, x, p + 1) && !is_solid_cell(map, x, p - 1) &&
               !is_solid_cell(map, 2 * x - wall, p);
    }
    }
    return false;
}

// Area 4's own enemies where a player meets them: an edge spawner on the
// left border at the floor of the start, whose crawlers creep in behind the
// robot (kind 21 on the first and third stage, the small kind 23 on the
// others), lightning emitters high over the ground, escort flyers parked on
// the ground, a launcher under a platform and a heavy gunship in the air.
void place_area4_enemies(FmfBuilder* map, const std::vector<int>& ground, int stage_in_area)
{
    constexpr int large_spawner_id = 64 + 21, small_spawner_id = 64 + 23;
    constexpr int launcher_id = 64 + 22, emitter_id = 64 + 24, heavy_id = 64 + 26, escort_id = 64 + 27;
    int spawner = stage_in_area % 2 == 1 ? large_spawner_id : small_spawner_id;
    put_enemy(map, 0, ground[0] - 1, spawner);
    struct Placed {
        int column;
        Spot spot;
        int id;
    };
    static const Placed placed[] = {{30, Spot::high_air, emitter_id}, {58, Spot::ground, escort_id},
                                    {66, Spot::ceiling, launcher_id}, {78, Spot::air, heavy_id},
                                    {108, Spot::high_air, emitter_id}, {122, Spot::ground, escort_id}};
    const int last_column = map->width - 34;
    for (const Placed& p : placed) {
        for (int x = p.column; x < last_column; ++x) {
            int cx, cy;
            if (!spot_at(*map, ground, p.spot, x, &cx, &cy)) continue;
            // a launcher stands on three tiles of its platform, or falls at once
            if (p.id == launcher_id && !(is_solid_cell(*map, x - 1, cy - 1) && is_solid_cell(*map, x + 1, cy - 1)))
                continue;
            put_enemy(map, cx, cy, p.id);
            break;
        }
    }
}

// Area 5's own enemies where a player meets them: hover pods over the
// ground, a floor trap over three tiles, an elevator sinking in with a
// cargo (kind 2 + 3 = 5) chosen by the cells right of it, and a small
// platform sinking in with a medium wall pod under it. The platforms sink
// from above: one rising from below would carry its cargo up through the
// ground. Their cells stand in the air, where their locked tiles do not
// bar the way.
void place_area5_enemies(FmfBuilder* map, const std::vector<int>& ground)
{
    constexpr int pod_id = 128 + 21, trap_id = 64 + 26, elevator_id = 64 + 25, pod_platform_id = 64 + 29;
    constexpr int trap_columns = 2;       // the last column index: three tiles
    constexpr int elevator_cargo = 3, elevator_cargo_above = 2;
    constexpr int medium_pod = 1;
    struct Placed {
        int column;
        Spot spot;
        int id;
        int right_parameter, above_right_parameter;   // -1 none
    };
    static const Placed placed[] = {{26, Spot::air, pod_id, -1, -1},
                                    {50, Spot::ground, trap_id, trap_columns, -1},
                                    {60, Spot::air, elevator_id, elevator_cargo, elevator_cargo_above},
                                    {76, Spot::air, pod_platform_id, medium_pod, -1},
                                    {100, Spot::air, pod_id, -1, -1}};
    const int last_column = map->width - 34;
    for (const Placed& p : placed) {
        for (int x = p.column; x < last_column; ++x) {
            int cx, cy;
            if (!spot_at(*map, ground, p.spot, x, &cx, &cy)) continue;
            bool wide = p.id != pod_id;
            if (wide && !(is_free_cell(*map, x - 1, cy) && is_free_cell(*map, x + 1, cy) &&
                          is_free_cell(*map, x + 1, cy - 1)))
                continue;
            // the trap reads the floor under each of its tiles
            if (p.id == trap_id && !(ground[static_cast<size_t>(x + 1)] == ground[static_cast<size_t>(x)] &&
                                     ground[static_cast<size_t>(x + 2)] == ground[static_cast<size_t>(x)]))
                continue;
            put_enemy(map, cx, cy, p.id);
            if (p.right_parameter >= 0) map->set(object_layer, cx + 1, cy, chip_of(code_spawn_flags + p.right_parameter));
            if (p.above_right_parameter >= 0)
                map->set(object_layer, cx + 1, cy - 1, chip_of(code_spawn_flags + p.above_right_parameter));
            break;
        }
    }
}

// An extra in the first column from its own on that suits its spot, clear
// of the piece anchors and short of the boss cells at the map's end.
void place_extra(FmfBuilder* map, const std::vector<int>& ground, const int anchor_columns[2], const Extra& extra)
{
    const int last_column = map->width - 34;
    auto near_anchor = [anchor_columns](int x) {
        for (int i = 0; i < 2; ++i)
            if (anchor_columns[i] >= 0 && x >= anchor_columns[i] - 2 && x <= anchor_columns[i] + piece_width + 2)
                return true;
        return false;
    };
    int from = extra.from_column < first_extra_column ? first_extra_column : extra.from_column;
    for (int x = from; x < last_column; ++x) {
        int cx, cy;
        if (near_anchor(x) || !spot_at(*map, ground, extra.spot, x, &cx, &cy)) continue;
        put_enemy(map, cx, cy, extra.id);
        if (extra.flags > 0) map->set(object_layer, cx, cy, chip_of(code_spawn_flags + extra.flags));
        return;
    }
}

void place_standard_extras(FmfBuilder* map, const StageMap& stage, const std::vector<int>& ground,
                           const int anchor_columns[2])
{
    const StageExtras* extras = nullptr;
    for (const StageExtras& e : stage_extras)
        if (e.area == stage.area && e.stage_in_area == stage.stage_in_area) extras = &e;
    if (!extras) return;
    for (const Extra& extra : extras->extras) {
        if (extra.id == no_extra) break;
        place_extra(map, ground, anchor_columns, extra);
    }
}

// Area 2's and area 3's own kinds where a player meets them on the way to
// the boss: lava launchers and missile pods rising to five rows above the
// ground, fireball vents and jet walkers on it. Stages 1-3 of area 2 place
// their liquid line deep under the ground from the first frame, so the
// launchers and vents rise out of it; the twin bosses' director brings the
// line of stage 4 itself.
void place_area2_and_3_enemies(FmfBuilder* map, const StageMap& stage, const std::vector<int>& ground,
                               const int anchor_columns[2])
{
    // ids: 128 + kind in the band from slot 480, where the respawning kinds'
    // successors come too; the jet walker 64 + kind
    constexpr int launcher = 128 + 21, vent = 128 + 25, jet_walker = 64 + 26, missile_pod = 128 + 21;
    static const Extra area2[] = {{launcher, Spot::air, 0, 24},   {vent, Spot::ground, 0, 34},
                                  {jet_walker, Spot::ground, 0, 56}, {launcher, Spot::air, 0, 70},
                                  {vent, Spot::ground, 0, 80},     {jet_walker, Spot::ground, 0, 104},
                                  {launcher, Spot::air, 0, 112}};
    static const Extra area3[] = {{missile_pod, Spot::air, 0, 26}, {missile_pod, Spot::air, 0, 64},
                                  {missile_pod, Spot::air, 0, 108}};
    constexpr int liquid_line = 128 + 24;
    constexpr int liquid_column = 1;        // its cell is left open: beside the side wall, under the ground
    constexpr int liquid_rows_from_bottom = 2;   // its surface bobs about y 348 on a 24-row map
    if (stage.area == 2) {
        for (const Extra& extra : area2) place_extra(map, ground, anchor_columns, extra);
        if (stage.stage_in_area <= 3) {
            int row = map->height - liquid_rows_from_bottom;
            put_enemy(map, liquid_column, row, liquid_line);
            map->set(object_layer, liquid_column, row, chip_of(code_spawn_first_frame));
        }
    } else if (stage.area == 3) {
        for (const Extra& extra : area3) place_extra(map, ground, anchor_columns, extra);
    }
}

// Area 6's own kinds where a player meets them on stages 1-3 of the area:
// spinners and bubble drones in the air, bubbles rising from the liquid,
// leapers waiting below the map under the ground line, risers coming up to
// the air over it. The liquid line lies deep under the ground from the
// first frame, as in area 2, and its drops make the bubble vents; the orb
// (kind 23) is only ever a spinner's, and the boss stage brings its own.
void place_area6_enemies(FmfBuilder* map, const StageMap& stage, const std::vector<int>& ground,
                         const int anchor_columns[2])
{
    // 64 + kind in the band from slot 160; the riser 128 + kind in the band
    // from slot 480, where its successor comes too
    constexpr int spinner = 64 + 21, bubble = 64 + 22, leaper = 64 + 25, drone = 64 + 27, riser = 128 + 26;
    static const Extra area6[] = {{spinner, Spot::air, 0, 24},     {bubble, Spot::ground, 0, 36},
                                  {leaper, Spot::ground, 0, 48},   {riser, Spot::air, 0, 62},
                                  {drone, Spot::air, 0, 76},       {spinner, Spot::air, 0, 92},
                                  {leaper, Spot::ground, 0, 104},  {riser, Spot::air, 0, 114}};
    constexpr int liquid_line = 128 + 24;
    constexpr int liquid_column = 1;             // its cell is left open: beside the side wall, under the ground
    constexpr int liquid_rows_from_bottom = 2;
    if (stage.area != 6 || stage.stage_in_area > 3) return;
    for (const Extra& extra : area6) place_extra(map, ground, anchor_columns, extra);
    int row = map->height - liquid_rows_from_bottom;
    put_enemy(map, liquid_column, row, liquid_line);
    map->set(object_layer, liquid_column, row, chip_of(code_spawn_first_frame));
}

// The extra area's own kinds where a player meets them on both its stages:
// spinners and chargers in the air, a hatch sinking in high over the
// ground, a body rising to the air, a gunship waiting on the ground. Kinds
// 28 and 29, the chargers that only ULTRA brings, once in one stage of each
// area but 5 (whose kinds 28 and 29 are its own) and in the first tutorial
// map that keeps its placements.
void place_extra_area_and_ultra_chargers(FmfBuilder* map, const StageMap& stage, const std::vector<int>& ground,
                                         const int anchor_columns[2])
{
    // 64 + kind in the band from slot 160; the hatch and the rising body
    // 128 + kind in the band from slot 480, where their successors come too
    constexpr int spinner = 64 + 21, small_charger = 64 + 22, large_charger = 64 + 24, gunship = 64 + 26;
    constexpr int hatch = 128 + 23, rising_body = 128 + 25;
    constexpr int ultra_small = 64 + 28, ultra_large = 64 + 29;
    static const Extra extra_area[] = {{spinner, Spot::air, 0, 24},       {small_charger, Spot::air, 0, 36},
                                       {hatch, Spot::high_air, 0, 48},    {large_charger, Spot::air, 0, 60},
                                       {rising_body, Spot::air, 0, 74},   {gunship, Spot::ground, 0, 86},
                                       {spinner, Spot::air, 0, 100},      {small_charger, Spot::air, 0, 112}};
    static const Extra ultra[] = {{ultra_small, Spot::air, 0, 30}, {ultra_large, Spot::air, 0, 66}};
    struct Stage {
        int area, stage_in_area;
    };
    // none of them is a stage a golden trace runs
    static const Stage ultra_stages[] = {{1, 2}, {2, 2}, {3, 3}, {4, 2}, {6, 2}, {201, 7}};
    if (stage.area == 8 && stage.stage_in_area <= 2) {
        for (const Extra& extra : extra_area) place_extra(map, ground, anchor_columns, extra);
        return;
    }
    for (const Stage& s : ultra_stages)
        if (s.area == stage.area && s.stage_in_area == stage.stage_in_area)
            for (const Extra& extra : ultra) place_extra(map, ground, anchor_columns, extra);
}

// Piece p of a set: 8 x 6 cells whose bottom row is the ground line.
FmfBuilder build_piece(int set, int p)
{
    FmfBuilder piece(piece_width, piece_height, 4, 16, empty_chip);
    for (int x = 0; x < piece_width; ++x)
        put_solid(&piece, x, piece_height - 1, hard_chip + 1);
    switch ((set + p) % 3) {
    case 0:
        // a breakable wall to shoot through
        put_solid(&piece, 4, piece_height - 2, 1);
        put_solid(&piece, 4, piece_height - 3, 1);
        break;
    case 1:
        for (int x = 2; x < 6; ++x)
            put_solid(&piece, x, 2, hard_chip + 1);
        piece.set(object_layer, 3, 1, chip_of(code_item));
        break;
    default:
        put_enemy(&piece, 5, piece_height - 2, 0);
        piece.set(object_layer, 2, piece_height - 2, chip_of(code_solid_too));
        piece.set(front_chips, 2, piece_height - 2, chip_of(2));
        break;
    }
    return piece;
}

bool write_fmf(const std::string& root, const std::string& path, const FmfBuilder& map)
{
    std::vector<uint8_t> bytes = map.encode();
    return write_output_file(root, path, bytes.data(), bytes.size());
}

FmfBuilder build_background(SeededRandom* random)
{
    // 8-bit chips, so both chip sizes of the reader are exercised
    FmfBuilder background(24, 10, 3, 8, 0);
    for (int layer = 0; layer < 3; ++layer)
        for (int y = 0; y < background.height; ++y)
            for (int x = 0; x < background.width; ++x)
                background.set(layer, x, y, static_cast<uint16_t>((x + y * 7 + layer * 40 + random->below(4)) % 256));
    return background;
}

// The extra area's first stage ends with the mid-boss twins: their director
// stands on the ground 25 columns from the map's end and, when the robot
// reaches it, drops a twin 336 px to either side of it. The right one must
// fall clear of the closing wall (col 159 from x 2544; 135 x 16 + 8 + 336
// leaves the twin's 32-px half width inside), and both land by the robot on
// the flat ground of the map's last 32 columns.
constexpr int extra_twins_director_from_end = 25;

void place_extra_twins_director(FmfBuilder* map, const std::vector<int>& ground, int width)
{
    int x = width - extra_twins_director_from_end;
    put_enemy(map, x, ground[static_cast<size_t>(x)] - 1, twin_director_id);
}

FmfBuilder build_stage(const StageMap& stage, SeededRandom* random, int anchor_columns[2])
{
    const bool tutorial = stage.area >= 201;
    const bool twin_arena = stage.area == 2 && stage.stage_in_area == 4;
    const bool piece_arena = stage.area == 5 && stage.stage_in_area == 4;
    const bool arena = (stage.area == 1 || twin_arena || piece_arena) && stage.stage_in_area == 4;
    const int width = tutorial ? 128 : arena ? arena_width : 160;
    const int height = 24;
    FmfBuilder map(width, height, 4, 16, empty_chip);

    // ground line: steps of one tile, flat where the start, the anchors
    // and the boss arena need room
    std::vector<int> ground(static_cast<size_t>(width));
    int level = piece_arena ? piece_arena_ground : 17;
    int run = 0;
    anchor_columns[0] = tutorial || arena ? -1 : 40;
    anchor_columns[1] = tutorial || arena ? -1 : 90;
    for (int x = 0; x < width; ++x) {
        bool flat = arena || x < 14 || x >= width - 32 ||
                    (anchor_columns[0] >= 0 && x >= anchor_columns[0] - 2 && x < anchor_columns[0] + piece_width + 2) ||
                    (anchor_columns[1] >= 0 && x >= anchor_columns[1] - 2 && x < anchor_columns[1] + piece_width + 2);
        if (!flat && --run <= 0) {
            run = 6 + random->below(7);
            level += random->below(3) - 1;
            level = level < 13 ? 13 : level > 19 ? 19 : level;
        }
        ground[static_cast<size_t>(x)] = level;
        if (stage.area == 6 && stage.stage_in_area == 1 && x >= width - 32) ground[static_cast<size_t>(x)] = area6_pit_ground;
    }
    for (int x = 0; x < width; ++x) {
        int top = ground[static_cast<size_t>(x)];
        for (int y = top; y < height; ++y) {
            put_solid(&map, x, y, hard_chip + 1);
            if (y == top)
                map.set(back_chips, x, y, chip_of(16 + x % 4));
        }
        // a step up: the curve piece in the corner shows the crawlers' path
        if (x > 0 && top < ground[static_cast<size_t>(x - 1)]) {
            map.set(object_layer, x - 1, top, chip_of(code_small_curve));
            map.set(front_chips, x - 1, top, chip_of(hard_chip + code_small_curve));
        }
        if (random->below(20) == 0 && top > 3)
            map.set(back_chips, x, random->below(top - 2), chip_of(32 + random->below(16)));
    }
    // the side walls close the map (the robot's own bounds hold it in the twins' arena)
    for (int y = 0; y < height && !twin_arena; ++y) {
        put_solid(&map, 0, y, hard_chip + 1);
        put_solid(&map, width - 1, y, hard_chip + 1);
    }

    map.set(object_layer, 4, ground[4] - 2, chip_of(code_start));

    // platforms and breakable walls between the flat sections
    for (int x = 20; x < width - 36 && !piece_arena; x += 22 + random->below(8)) {
        int y = ground[static_cast<size_t>(x)] - 4;
        for (int i = 0; i < 4; ++i)
            put_solid(&map, x + i, y, hard_chip + 1);
        map.set(object_layer, x + 1, y - 1, chip_of(random->below(2) == 0 ? code_item : code_item_flag1));
    }
    for (int x = 30; x < width - 36; x += 45) {
        int top = ground[static_cast<size_t>(x)];
        for (int y = top - 3; y < top; ++y)
            put_solid(&map, x, y, random->below(2));
    }

    // enemies along the ground, one spawning on the first frame and one respawning
    int placed = 0;
    // the arena has no boss cells at its end, so its enemies reach further
    const int enemies_end = piece_arena ? 0 : arena ? width - 6 : width - 34;
    for (int x = 16; x < enemies_end; x += 8 + random->below(7)) {
        if (x >= anchor_columns[0] - 1 && x <= anchor_columns[0] + piece_width && anchor_columns[0] >= 0)
            continue;
        if (x >= anchor_columns[1] - 1 && x <= anchor_columns[1] + piece_width + 1 && anchor_columns[1] >= 0)
            continue;
        int y = ground[static_cast<size_t>(x)] - 1;
        if (map.get(object_layer, x, y) != empty_chip)
            continue;
        put_enemy(&map, x, y, pick_kind(stage.area, random));
        if (placed == 1)
            map.set(object_layer, x, y, chip_of(code_spawn_first_frame));
        if (placed == 2)
            map.set(object_layer, x, y, chip_of(code_respawning));
        ++placed;
    }
    // the arena of the area's boss stage is too short for them
    if (stage.area == 1 && !arena)
        place_area1_enemies(&map, ground);
    if (stage.area == 4)
        place_area4_enemies(&map, ground, stage.stage_in_area);
    if (stage.area == 5 && !piece_arena)
        place_area5_enemies(&map, ground);
    if (piece_arena) {
        put_enemy(&map, piece_director_column,
                  ground[static_cast<size_t>(piece_director_column)] - piece_director_height, boss_id);
    } else if (twin_arena) {
        put_enemy(&map, arena_boss_column, ground[static_cast<size_t>(arena_boss_column)] - arena_boss_height,
                  twin_director_id);
    } else if (arena) {
        int top = ground[static_cast<size_t>(arena_wall_column)];
        for (int x = arena_wall_column; x < arena_wall_column + 2; ++x)
            for (int y = top - arena_wall_height; y < top; ++y)
                put_solid(&map, x, y, 1);
        put_enemy(&map, arena_boss_column, ground[static_cast<size_t>(arena_boss_column)] - arena_boss_height,
                  boss_id);
    } else if (stage.area == 8 && stage.stage_in_area == 1) {
        place_extra_twins_director(&map, ground, width);
    } else if (stage.has_boss) {
        int x = stage.area == 7 ? 10 : width - 16;
        int lift = flying_midboss_lift(stage) + extra_boss_director_lift(stage);
        put_enemy(&map, x, ground[static_cast<size_t>(x)] - 1 - lift, boss_id);
    }

    // piece anchors: a stage set with three alternatives, an area-wide set with two
    for (int i = 0; i < 2; ++i) {
        int x = anchor_columns[i];
        if (x < 0)
            continue;
        int y = ground[static_cast<size_t>(x)] - (piece_height - 1);
        map.set(object_layer, x, y, chip_of(code_anchor + i));
        int alternatives = i == 0 ? stage_piece_alternatives : area_piece_alternatives;
        map.set(object_layer, x, y + 1, chip_of(code_alternatives + alternatives));
        if (i == 1)
            map.set(object_layer, x + 1, y, chip_of(code_area_wide));
    }
    if (!tutorial && !arena) {
        place_standard_extras(&map, stage, ground, anchor_columns);
        place_area2_and_3_enemies(&map, stage, ground, anchor_columns);
        place_area6_enemies(&map, stage, ground, anchor_columns);
    }
    if (!arena) place_extra_area_and_ultra_chargers(&map, stage, ground, anchor_columns);
    return map;
}

// The tutorial stages: the director (kind 21) with the spawn flags that
// choose its first lesson, and what the lesson needs.
struct Lesson {
    int director_flags;     // -1: no director (stages after the last lesson)
    int item_code;          // object-layer item code, 0 none
};

const Lesson lessons[10] = {
    {0, 0},                 // 201: walking, energy, robot changes, turning, targets, omega
    {6, 0},                 // 202: walking to the right
    {7, code_item},         // 203: items with a target drone
    {8, code_item},         // 204: picking an item up
    {9, code_item + 2},     // 205: the energy field
    {11, 0},                // 206: the mid-boss
    {-1, 0}, {-1, 0}, {-1, 0}, {-1, 0},
};

constexpr int director_kind = 21;
constexpr int director_column = 6, director_row = 10;   // in the window the stage starts with
constexpr int lesson_item_column = 12;
// The three tiles the early lessons keep whole.
constexpr int kept_tiles_first = 50, kept_tiles_last = 52, kept_tiles_row = 12;

int ground_top(const FmfBuilder& map, int x)
{
    for (int y = 0; y < map.height; ++y)
        if (map.get(object_layer, x, y) == chip_of(code_solid)) return y;
    return map.height;
}

// A lesson's stage holds only what its messages ask the player to use: the
// enemies the stage layout placed along the ground shoot a robot that stands
// still to read, and the items on the platforms would keep an item lesson
// waiting. The mid-boss of the last lesson stays.
void clear_placements_lessons_do_not_use(FmfBuilder* map)
{
    auto is_item = [](uint16_t object) { return object == chip_of(code_item) || object == chip_of(code_item_flag1); };
    auto is_spawn_code = [](uint16_t object) {
        return object == chip_of(code_spawn_first_frame) || object == chip_of(code_respawning);
    };
    for (int y = 0; y < map->height; ++y) {
        for (int x = 0; x < map->width; ++x) {
            uint16_t placed = map->get(enemy_layer, x, y);
            bool enemy = placed != empty_chip && placed != enemy_chip(boss_id);
            if (enemy) map->set(enemy_layer, x, y, empty_chip);
            uint16_t object = map->get(object_layer, x, y);
            if (is_item(object) || (enemy && is_spawn_code(object))) map->set(object_layer, x, y, empty_chip);
        }
    }
}

void lay_out_lesson(FmfBuilder* map, int t)
{
    const Lesson& lesson = lessons[t - 1];
    if (lesson.director_flags < 0)
        return;
    clear_placements_lessons_do_not_use(map);
    if (lesson.item_code != 0)
        map->set(object_layer, lesson_item_column, ground_top(*map, lesson_item_column) - 1,
                 chip_of(lesson.item_code));
    put_enemy(map, director_column, director_row, director_kind);
    if (lesson.director_flags > 0)
        map->set(object_layer, director_column, director_row, chip_of(code_spawn_flags + lesson.director_flags));
    if (t == 1)
        for (int x = kept_tiles_first; x <= kept_tiles_last; ++x)
            if (ground_top(*map, x) > kept_tiles_row) put_solid(map, x, kept_tiles_row, 1);
}

std::vector<StageMap> stage_maps()
{
    std::vector<StageMap> maps;
    char name[32];
    for (int area = 1; area <= 8; ++area) {
        for (int s = 1; s <= 4; ++s) {
            std::string variants = "-";
            if ((area == 1 || area == 2) && s == 4)
                variants += "u";
            if (((area == 1 || area == 2 || area == 5 || area == 6) && s == 3) || (area == 3 && s == 2) ||
                (area == 4 && (s == 2 || s == 3)))
                variants += "eh";
            for (char variant : variants) {
                std::snprintf(name, sizeof name, "stage%02d_%02d", area, s);
                std::string folder = name;
                if (variant != '-')
                    folder += variant;
                bool boss = area <= 6 || (area == 8 && s <= 2) || (area == 7 && s == 1);
                maps.push_back({folder, area, s, boss});
            }
        }
    }
    for (int t = 1; t <= 10; ++t) {
        std::snprintf(name, sizeof name, "tutorial_%02d", t);
        maps.push_back({name, 201, t, t == 6});
    }
    return maps;
}

}   // namespace

bool generate_maps(const std::string& root)
{
    for (const StageMap& stage : stage_maps()) {
        SeededRandom random{hash_name(stage.folder)};
        std::string folder = "data_noenc/map/" + stage.folder + "/";
        int anchors[2];
        FmfBuilder map = build_stage(stage, &random, anchors);
        if (stage.area >= 201)
            lay_out_lesson(&map, stage.stage_in_area);
        if (!write_fmf(root, folder + "map.fmf", map) || !write_fmf(root, folder + "mapbg.fmf", build_background(&random)))
            return false;
        if (anchors[0] < 0)
            continue;
        for (int p = 0; p < stage_piece_alternatives; ++p) {
            char path[64];
            std::snprintf(path, sizeof path, "mini00/map%02d.fmf", p);
            if (!write_fmf(root, folder + path, build_piece(0, p)))
                return false;
        }
    }
    for (int area = 1; area <= 8; ++area) {
        for (int p = 0; p < area_piece_alternatives; ++p) {
            char path[64];
            std::snprintf(path, sizeof path, "data_noenc/map/area%02d/mini01/map%02d.fmf", area, p);
            if (!write_fmf(root, path, build_piece(1, p)))
                return false;
        }
    }
    return true;
}
