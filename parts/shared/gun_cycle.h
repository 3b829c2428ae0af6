#pragma once

struct EnemyPart;

// The standard gun cycle that most guns of the standard enemies, and a few
// of the area kinds, share: a fire timer that waits out its interval while
// no gate holds, a trigger, a burst of shots on a fixed beat, and an idle
// turn toward the target angle.

// Gates: reasons a gun may not trigger this frame (its timer stands still).
enum GunGate : unsigned {
    gate_dead = 1u << 0,    // the robot in play has been destroyed
    gate_front = 1u << 1,   // the player is not in front of the gun
    gate_appear = 1u << 2,  // the owner is still appearing
    gate_aim = 1u << 3,     // the aim is more than 64 off the gun's angle
    gate_busy = 1u << 4,    // the owner's phase is not 0, 2, 3 or 4
    gate_air = 1u << 5,     // the owner is in the air
    gate_view = 1u << 6,    // the gun is outside the view by view_margin
};

struct GunCycle {
    double rough_radius;
    int interval_base;         // B
    short first_delay_step;    // n
    double aim_speed;          // bullet speed the aim leads the robot by
    short arc_left_low, arc_left_high;    // facing 0
    short arc_right_low, arc_right_high;  // facing 255
    short behind_left, behind_right;      // fixed angle with the player behind
    unsigned gates;
    double view_margin;
    int beat;                  // D: a shot on every phase above 16 that is a multiple of it
    int shots;                 // N
    int bullet_kind;
    double muzzle_along, muzzle_side;
    double shot_speed;
    double recoil;
    double idle_step;
};

// The first update of a gun: live, its rough radius, interval and first delay.
void start_gun(EnemyPart& gun, const GunCycle& cycle);
// The opening of a gun's frame: one whose owner is going (state 3) goes with
// it, without an explosion of its own; one on its first update starts. True
// while it is live and has an owner: the rest of its frame runs.
bool open_gun_frame(EnemyPart& gun, const GunCycle& cycle);
// The angle the gun turns toward while idle (A clamped to the arc, or the
// fixed angle with the player behind); aim gets A.
double gun_target_angle(const EnemyPart& gun, const GunCycle& cycle, short* aim);
// Whether any of the cycle's gates holds this frame.
bool is_gun_gated(const EnemyPart& gun, const GunCycle& cycle, short aim);
// Fires the cycle's shot from the gun's muzzle (turned by muzzle_angle) at
// the angle and sets the recoil, whether or not the pool took the bullet.
void fire_gun_shot(EnemyPart& gun, const GunCycle& cycle, double muzzle_angle, double angle);
// One burst frame (phase above 0); fire (null: the cycle's own shot along
// the base angle) fires each shot of the burst.
void step_gun_burst(EnemyPart& gun, const GunCycle& cycle, void (*fire)(EnemyPart& gun, const GunCycle& cycle));
// The drawn angle from the base angle and the facing.
void set_gun_drawn_angle(EnemyPart& gun);
// One frame of a gun that runs the plain cycle from its first update on;
// trigger (may be null) replaces the start of the gun's own burst.
void run_gun_cycle(EnemyPart& gun, const GunCycle& cycle, void (*trigger)(EnemyPart& gun));
