#pragma once

#include <cstdint>

// The steps of update_player that live in their own files, and what they
// share within one frame.

struct PlayerFrame {
    double kx, ky;          // knock-back of this frame
    double speed;
    double left, right, top, bottom;   // map limits of the body's centre
    double target_x, target_y;
    int left_held, right_held, up_held, down_held;
    short air_state_at_start;
    double vy_before_move;
};

constexpr short air_ground = 0;
constexpr short air_flying = 1;
constexpr short air_falling = 2;
constexpr short air_wreck = 23;
constexpr int air_time_full = 28;

// v moves toward t by s without passing it.
inline double move_toward(double v, double t, double s)
{
    if (v < t) return v + s > t ? t : v + s;
    if (v > t) return v - s < t ? t : v - s;
    return v;
}

inline int step_toward(int v, int t, int s)
{
    if (v < t) return v + s > t ? t : v + s;
    if (v > t) return v - s < t ? t : v - s;
    return v;
}

bool robot_alive();
double robot_speed();

void update_pilot_face();
void step_destruction_timer();
void step_time_limit();
void update_wreck(PlayerFrame& f);

void update_robot_change();
void start_change_on_landing();

void move_robot_body(PlayerFrame& f);
void update_boost_energy();
void update_movement_sounds();
void update_thrust_flame();

void update_body_animation(const PlayerFrame& f);
