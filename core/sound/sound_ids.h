#pragma once

// The sound-effect slots by what they sound like. The slot numbers are the
// game's own (loaders fill them, replays never see them); name a slot here
// before using it, so a number means one sound everywhere.
enum SoundId : int {
    se_menu_cursor = 0,
    se_menu_ok = 1,
    se_menu_cancel = 2,
    se_jump_first = 3,            // 3-5: jump per robot weight class
    se_thrust_first = 6,          // 6-8: the thrust loop per robot weight class
    se_landing = 9,
    se_charge = 10,
    se_change = 11,
    se_repair = 12,
    se_invincible = 13,           // "god"
    se_ammo = 14,
    se_robot_damage = 15,
    se_robot_destroyed = 16,
    se_main_shot_first = 17,      // 17-29: main-weapon shots (m_shot_1L ... m_shot_6R)
    se_omega_shot_first = 30,     // 30-44: omega-weapon shots (o_shot_1L ... o_shot_6R)
    se_grenade_launch = 45,
    se_grenade_blast = 46,
    // 47 and 48 are never loaded
    se_quake = 49,
    se_tile_crumble_first = 50,   // 50-52
    se_enemy_hit = 53,            // 53-64: the standard enemy set's sounds
    se_enemy_death_huge = 54,
    se_enemy_death_large = 55,
    se_enemy_death_small = 56,
    se_boss_death = 57,
    se_enemy_shot_first = 58,     // 58-60
    se_enemy_missile = 61,
    se_enemy_charge = 62,
    se_enemy_beam_first = 63,     // 63-64
    se_boss_jump = 65,            // 65-67: replaced by the area's own sounds once an area loads them
    se_boss_thrust = 66,
    se_area_sound = 67,
    se_area_bubble = 66,          // area 6 fills slot 66 with its bubble
    se_area_vent = 66,            // area 2 fills slot 66 with the fireball vent's roar
    se_flyer_charge = 65,         // the second set's ramming flyer's eye, from the area's sounds
    se_area_saw = 65,             // the extra area fills slot 65 with its saws' sound
    se_boss_stage_first = 68,     // 68-70: the boss stage's own sounds
};
