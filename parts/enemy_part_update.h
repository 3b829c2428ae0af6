#pragma once

struct EnemyPart;

// One frame of one part, called by its owner's update after the owner's
// kind member; draws nothing (the owner's drawing draws its parts).
void update_enemy_part(EnemyPart& part, int slot);
