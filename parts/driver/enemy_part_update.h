#pragma once

struct EnemyPart;

// One frame of one part, called by its owner's update after the owner's
// kind member: the start checks, its kind member, the common timers, its own
// shot tests and the state sync with its owner and parent. Draws nothing
// (the owner's drawing draws its parts). The slot is not read.
void update_enemy_part(EnemyPart& part, int slot);

// Places the part at its offset from the owner, mirrored by the owner's
// facing, scaled and turned by the owner; the part becomes collidable.
void place_part_on_owner(EnemyPart& part);
// The same about the parent part, once the parent is live.
void place_part_on_parent(EnemyPart& part);

// The owner's scale of its parts: its scale percent times its depth / 100.
double owner_part_scale(const EnemyPart& part);
