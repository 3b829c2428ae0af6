// The area-4 boss's shell: the two invisible anchors (part kind 31, frame 3)
// that open and close it over the core and fly off in the final phase, and
// the shell plates on them (frames 4 and 6) that stop the robot's shots.
#include "bosses/area04/boss_roles.h"
#include "core/geometry/angles.h"
#include "core/sound/sound_effects.h"
#include "core/sound/sound_ids.h"
#include "core/world/enemy_bullet.h"
#include "enemies/shared/step_toward.h"
#include "parts/driver/enemy_part_update.h"
#include "core/geometry/view_test.h"
#include "core/stage/camera.h"
#include "core/stage/screen_shake.h"

namespace {

// Shell anchors and plates --------------------------------------------------

constexpr double shell_closed = 64, shell_open = 96, shell_step = 3.2;
// The shell stays open this many frames of the closing phase before it moves back, and the sound
// plays on that frame.
constexpr int open_wait = 96;
constexpr double fly_off_step = 4;
// Screen y bounds outside which a flown-off anchor is freed.
constexpr double fly_off_top = -256, fly_off_bottom = 480;
constexpr PartCircle upper_plate_circles[2] = {{48, 0, 16}, {24, -44, -8}};
constexpr PartCircle lower_plate_circle = {53, -12, -12};
constexpr double plate_rough_radius = 128;

// Holds +1 or -1 for the fly-off direction. A 0 here in state 4 makes the anchor close in place
// and follow the body instead.
int& fly_off(EnemyPart& p) { return p.counter; }

void move_shell(EnemyPart& p, double reach)
{
    // The side comes from the sign of offset_y, so each anchor keeps to its own half.
    double side = p.offset_y < 0 ? -1 : 1;
    p.offset_y = step_toward(p.offset_y, side * reach, shell_step);
}

void run_anchor(EnemyPart& p)
{
    Enemy& o = *p.owner;
    EnemyPart* core = a4_core(o);
    place_part_on_owner(p);
    if (!core) return;
    // Both anchors move at the same step, but only the lower one changes the core's phase, so the
    // change happens once.
    bool lower = p.offset_y > 0;
    if (core->phase >= a4_final) {
        p.state = 3;
        fly_off(p) = lower ? 1 : -1;
        // From here offset_y is reused as a per-frame y velocity of ±4.
        p.offset_y = fly_off_step * fly_off(p);
        return;
    }
    if (core->phase == a4_opening) {
        // Resetting the counter makes each closing wait the full open_wait.
        p.interval = 0;
        move_shell(p, shell_open);
        if (lower && p.offset_y == shell_open) core->phase = a4_attack;
    } else if (core->phase == a4_closing) {
        ++p.interval;
        if (p.interval == open_wait) request_sound(se_boss_stage_first + 1);
        if (p.interval >= open_wait) {
            move_shell(p, shell_closed);
            if (lower && p.offset_y == shell_closed) core->phase = a4_closed;
        }
    }
}

void fly_anchor_off(EnemyPart& p)
{
    if (fly_off(p) == 0) {
        move_shell(p, shell_closed);
        place_part_on_owner(p);
        return;
    }
    p.y += p.offset_y;
    // The anchor is freed once its screen y leaves the range -256..480.
    double sy = screen_coordinate(p.y, scroll_y, screen_shake.offset_y);
    if (sy < fly_off_top || sy > fly_off_bottom) p.state = 0;
}

}  // namespace

void update_boss_anchor_area4(EnemyPart& p)
{
    switch (p.state) {
    case 1:
        p.state = 2;
        p.rough_radius = 0;
        p.hp = -1;
        [[fallthrough]];
    case 2: run_anchor(p); break;
    case 3: p.state = 4; break;
    case 4: fly_anchor_off(p); break;
    default: break;
    }
}

void update_boss_plate_area4(EnemyPart& p)
{
    if (p.state == 1) {
        p.state = 2;
        p.hp = p.hp_max = -1;
        p.score_value = 0;
        p.damage_mode = 1;
        p.collision_class = 2;
        p.rough_radius = plate_rough_radius;
        // The upper plate gets two hit circles, and the lower plate gets one.
        if (p.frame == a4_upper_plate_frame) {
            set_part_circle(p, 0, upper_plate_circles[0]);
            set_part_circle(p, 1, upper_plate_circles[1]);
        } else {
            set_part_circle(p, 0, lower_plate_circle);
        }
    }
    // with its anchor gone it stays where it was
    place_part_on_parent(p);
}

