#pragma once

struct Enemy;
struct EnemyPart;

// Banners, warnings, message windows, music changes and the planet approach:
// 32 records. What each kind does is the stage events' update.

constexpr int stage_event_capacity = 32;

// A fresh record is what a spawn starts from before its arguments.
struct StageEvent {
    Enemy* owner = nullptr;          // may be null
    EnemyPart* owner_part = nullptr; // followed instead of the owner (may be null)
    int state = 0;                   // 0 free, 1 new, 2 running, 3 ending (kinds 5 and 6)
    int age = 0;
    int kind = 0;                    // 0-11; negative: updated, but not counted for the high-water value
    double x = 0, y = 0;
    short angle = 0;
    short blend_mode = 0;
    short blend_value = 255;         // 255 at spawn
    double scale = 100.0;            // percent, 100.0 at spawn
    short param1 = 0, param2 = 0;
    double offset_x = 0, offset_y = 0;
    short cull_size = 0;
    short frame = 0;                 // negative: not drawn
    short overlay_alpha = 0;
    short overlay_red = 0, overlay_green = 0, overlay_blue = 0;
};

extern StageEvent stage_events[stage_event_capacity];
extern short stage_event_count;      // one past the highest slot with a live event of kind 0 or more

// Takes the first free slot; with all 32 live nothing is created.
void spawn_stage_event(int kind, short angle, double x, double y, Enemy* owner, EnemyPart* owner_part, short param1,
                       short param2);
