#pragma once

struct Enemy;

// Rules the area enemies of every area share: what they are worth, the
// respawning objects' wait in state 4, and the flyers' turn back at the map's
// top and bottom.

// max(2, trunc(sqrt(hp_max)) x 4) x (difficulty + 1) x 10.
int area_score_value(int hp_max);

// After a respawning object's death explosion: state 4 with its timer at 0
// and no picture, or freed for good once the stage's boss is down.
void begin_respawn_wait(Enemy& enemy);
// One frame of state 4: held while a boss holds the respawns or the stage is
// won; the alert 48 frames before the wait ends; then the record frees
// itself and its successor (spawn id) comes at (x, placed_y) from its cell.
void wait_to_respawn(Enemy& enemy, short wait, short alert_parameter, int spawn_id, double placed_y);
// The same wait with the alert sign at the top edge of the view (angle 768,
// parameters 0), where the successor sinks in from.
void wait_to_respawn_from_top(Enemy& enemy, short wait, int spawn_id, double placed_y);

// The wait of the extra area's returning objects: the alert sign (event 9,
// parameters 0) at the view's edge given by alert_angle on timer alert_at,
// the successor (spawn id) from its cell once the timer passes wait. With
// held_by_boss the timer stands still while a boss holds the respawns.
struct SuccessorWait {
    short alert_at, wait;
    short alert_angle;
    bool held_by_boss;
    int spawn_id;
};
void wait_for_successor(Enemy& enemy, const SuccessorWait& wait, double placed_y);
// The alert sign at the bottom edge of the view above x.
void raise_alert_from_bottom(double x);

// 1 when a column within one of `column` (those inside the map) holds an
// unbreakable solid tile in any row: where the area-6 leapers do not come up.
unsigned char has_solid_column_near(int column);

// The map count limit of the area members. On the first frame: a map-placed
// enemy whose kind had `limit` or more map-placed
// members alive last frame frees itself (true: the member returns).
bool refuse_over_map_count(Enemy& enemy, int limit);
// While live: a map-placed enemy leaves the view when more than `limit` of
// its kind are left, or `limit` are and it has lived 512 frames.
void set_leave_by_map_count(Enemy& enemy, int limit);

// Whether the body is at the top of the map going up or at its bottom going
// down (the flyers turn back there).
bool is_at_map_edge(const Enemy& enemy);

struct EnemyPart;

// One piece of an owner's part table: the part is made with spawn index
// `index` and entered at `position` of list 1 (behind) or 2 (in front); a
// full part table frees the owner, which goes on building regardless.
struct AreaPartSpec {
    signed char list, position, index;
    signed char kind;
    short offset_x, offset_y;
    short angle;
    signed char parent_list, parent_position;  // parent_list 0: no parent
    int frame;
};
EnemyPart* add_area_part(Enemy& owner, const AreaPartSpec& spec);
