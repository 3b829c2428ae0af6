#pragma once

#include <cstdint>

struct Enemy;
struct EnemyPart;
struct EnemyBullet;
struct HeavyProjectile;

// The draw routine of each world family, onto the play field. Every routine
// but the liquid surface draws nothing on a fast-forward frame skipped for
// speed; all but the layers and the liquid stop once the clear timer passes 160.

// Angle 0-1023 as the kit's radians (0.006135 per unit, as the game rounds it).
double angle_to_radians(short angle);

void draw_background_layer(int layer);   // 0-2, with parallax, wrap and the stage tint
void draw_chip_layer(int layer);         // 0-1; layer 1 adds the edge pieces of exposed tiles
void draw_player_robot();
void draw_enemy(const Enemy& enemy);     // with its parts behind and in front
void draw_enemy_part(const Enemy& enemy, EnemyPart& part);
void draw_liquid_surface();
void draw_heavy_projectile(const HeavyProjectile& projectile);
void draw_effect(int slot);
void draw_stage_event(int slot);
void draw_aux_object(int slot);
void draw_player_shot(int slot);
void draw_enemy_bullet(const EnemyBullet& bullet);
// A picture stretched over four world corners (top-left, top-right, bottom-right, bottom-left).
void draw_quad_in_view(int handle, const double corners[4][2]);

// Internal helpers shared by the draw files.
int world_screen_x(double x);
int world_screen_y(double y);
int kit_blend_of(short record_mode);
