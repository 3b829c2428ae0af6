#pragma once

struct Enemy;
struct EnemyPart;

// Banners, warnings, message windows, music changes and the planet approach:
// 32 records. What each kind does is the stage events' update.

constexpr int stage_event_capacity = 32;

struct StageEvent {
    Enemy* owner;                    // may be null
    EnemyPart* owner_part;           // followed instead of the owner (may be null)
    int state;                       // 0 free, 1 new, 2 running, 3 ending (kinds 5 and 6)
    int age;
    int kind;                        // 0-11; negative: updated, but not counted for the high-water value
    double x, y;
    short angle;
    short blend_mode;
    short blend_value;               // 255 at spawn
    double scale;                    // percent, 100.0 at spawn
    short param1, param2;
    double offset_x, offset_y;
    short cull_size;
    short frame;                     // negative: not drawn
    short overlay_alpha;
    short overlay_red, overlay_green, overlay_blue;
};

extern StageEvent stage_events[stage_event_capacity];
extern short stage_event_count;      // one past the highest slot with a live event of kind 0 or more

// Takes the first free slot; with all 32 live nothing is created.
void spawn_stage_event(int kind, short angle, double x, double y, Enemy* owner, EnemyPart* owner_part, short param1,
                       short param2);
