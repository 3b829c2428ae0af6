#pragma once

struct Enemy;
struct EnemyPart;

// Routines that many part kinds and the boss parts share, and the two part
// kinds of every sprite set and area.

// Kind 14: the jet flame (a jump flame for a first frame of 0 or more, a
// thruster for a negative one).
void update_part_k14(EnemyPart& part);
// Kind 12: the highlight that glows over a vulnerable sibling part.
void update_part_k12(EnemyPart& part);

// Adds a bob about the owner's body angle to a part already placed.
void orbit_part_around_owner(EnemyPart& part, double radius);
// Keeps the aim on the side the owner faces.
void mirror_part_aim(EnemyPart& part);
// Tilts the owner by a quarter of the part's aim.
void set_owner_angle_from_part(EnemyPart& part);
// A wheel placed on the owner that rolls while the owner is on the ground.
void update_wheel_part(short radius, Enemy& owner, EnemyPart& part, Enemy& unused_owner);
// A two-bone leg: hip (frame 0), lower bones (1, 3), foot (2).
void aim_arm_part(Enemy& owner, EnemyPart& part, short radius, short stride, short lift_step, unsigned char bend);
// A part that hangs straight while its owner stands and swings while it
// jumps or runs; the three angle triples are for frame 0, 1 and the others.
void aim_part_in_cone(Enemy& owner, EnemyPart& part, short a0, short b0, short c0, short a1, short b1, short c1,
                      short a2, short b2, short c2, short unused, short child_index, double turn_factor);
// Places the part on its parent (on the owner when it has none), then pulls
// it back along its base angle by its recoil, scaled as the owner scales it.
void place_part_with_recoil(EnemyPart& part);
// The pull-back alone, for a part already placed.
void pull_part_back_by_recoil(EnemyPart& part);
// Whether the player's aim point lies on the side the part faces.
bool is_player_in_front_of_part(const EnemyPart& part);

// The fire clock. The drivers raise a part's countdown (an enemy's counter)
// by one after each update once its owner has appeared. Held, the update
// takes that rise back and the clock stands still; not held, once the clock
// has reached the interval it starts over at 0 and the caller starts its
// attack: true on that frame alone.
bool run_fire_clock(int& clock, int interval, bool held);
// The same on the part's countdown and interval.
bool run_fire_clock(EnemyPart& part, bool held);

// The part of an owner's list entry (list 0 = part_list_1, any other =
// part_list_2), or null when the entry is out of range, empty, or names a
// part that another enemy owns now.
EnemyPart* listed_part(const Enemy& owner, int list, int index);
