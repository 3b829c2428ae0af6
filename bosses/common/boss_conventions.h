#pragma once

struct Enemy;
struct EnemyPart;

// What every mid-boss, boss, director and escort shares: how it appears,
// registers its life gauge, shakes the screen, falls as a wreck and ends
// the stage. The enemy driver counts a counted boss off when its record
// reaches state 0 or 5, and the last one clears the stage.

constexpr short boss_hold = 14400;     // map cells respawn nothing during a boss fight
constexpr short midboss_hold = 7200;   // nor during a mid-boss fight or a second form
constexpr short boss_wreck_state = 4;
constexpr short boss_last_blast_state = 6;
constexpr short boss_flash_start = 271;

// max(2, 4 x trunc(sqrt(full hit points))) x (difficulty + 1) x 10.
int boss_score_value(int full_hp);

// The first update of a body: never culled, counted (boss_count = count),
// the respawn hold (0 leaves it alone), the boss-fight face, and the target
// marker and off-screen pointer on the boss (or on target_part where a part
// is the real target; pointer_radius is then 64).
void boss_appear(Enemy& boss, short count, short hold, EnemyPart* target_part, short pointer_radius);
// The same without the marker and pointer, for a boss that raises them
// later (when its target first opens).
void register_counted_boss(Enemy& boss, short count, short hold);
// The target marker and off-screen pointer on the boss (and its target part).
void mark_boss_target(Enemy& boss, EnemyPart* target_part, short pointer_radius);

// Adds the record's hit points to gauge i: its full hit points while awake,
// its hit points while live; a body without hit points adds -1 to both.
void register_boss_gauge(int gauge, int full_hp, int hp, bool awake, bool live);
void register_boss_gauge(const Enemy& boss, int gauge);

// Two weapons that keep one clock take turns: on each turn (the keeper's
// fire clock come round) the keeper either fires itself (phase 1, counter 0)
// or starts its partner (phase 1), alternately by work_i[0], and its next
// wait is the interval of interval_base.
void take_weapon_turn(EnemyPart& keeper, EnemyPart* partner, int interval_base);

// Starts the 8-frame shake unless one with at least 8 frames left runs.
void restart_boss_shake();

using BossBlast = void (*)(short layer, double x, double y);
void blast_medium(short layer, double x, double y);   // first set, fragments and debris
void blast_medium_plain(short layer, double x, double y);   // first set, neither
void blast_large(short layer, double x, double y);

// State 3 of a body: it becomes a falling wreck (state 4) with the given
// picture; ends_fight 0 for a body whose fight goes on (the first twin).
void begin_boss_wreck(Enemy& boss, short wreck_frame, bool ends_fight, BossBlast blast);
// One frame of the falling wreck; 1 once it has landed, or passed the map
// bottom or the view bottom by the margin (it is then no longer in the air).
// While it falls, every 16th frame shakes the screen and blasts a point
// within spread of it.
int fall_boss_wreck(Enemy& boss, double margin, double spread, BossBlast blast);
// The same with a wider spread across than up and down.
int fall_boss_wreck(Enemy& boss, double margin, double spread_x, double spread_y, BossBlast blast);
// The same, blasting a point of the box from (x + left, y + top) that is
// width and height wide (each point of it drawn, y first), for a wreck
// whose blasts do not centre on it.
int fall_boss_wreck_from_corner(Enemy& boss, double margin, double left, double top, int width, int height,
                                BossBlast blast);
// The last frame of the wreck: the huge explosion, the boss-death sound and
// flash, and the record freed.
void finish_boss_wreck(Enemy& boss, bool ends_fight, bool second_set);
