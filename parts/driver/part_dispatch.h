#pragma once

struct EnemyPart;

using PartMember = void (*)(EnemyPart&);

// The member of the part's kind for the current stage, or null where none runs.
PartMember part_member_of(const EnemyPart& part);
void run_part_kind(EnemyPart& part);

// The members the part driver runs itself.
void update_part_recoil_piece(EnemyPart& part);      // kind 8, first set
void update_part_fading_glow(EnemyPart& part);       // kind 9, second set
void update_part_hatch(EnemyPart& part);             // kind 20
void update_part_charge_glow(EnemyPart& part);       // kind 24, area 4
void update_part_phase_glow(EnemyPart& part);        // kind 26, area 5
void update_part_bubble(EnemyPart& part);            // kind 27, area 6
void update_part_release_hatch(EnemyPart& part);     // kind 34, extra area, frames below 8
void update_part_locked_glow(EnemyPart& part);       // kind 35, area 3
void update_part_cone_gun(EnemyPart& part);          // kind 35, area 4
void update_part_escort_glow(EnemyPart& part);       // kind 35, area 6
void update_part_boss_glow(EnemyPart& part);         // kind 36, area 5
void update_part_boss_escort_glow(EnemyPart& part);  // kind 36, area 6 boss stage, frames 0-7
