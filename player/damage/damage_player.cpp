// The robot hurt by enemies, their parts, bullets, projectiles and liquids.
#include "core/sound/sound_effects.h"
#include "core/stage/screen_shake.h"
#include "core/stage/stage_state.h"
#include "core/world/player_state.h"
#include "player/player_damage.h"
#include "player/robots.h"
#include "player/robots/player_sounds.h"
#include "player/upgrades.h"

namespace {

// Damage above the largest robot's hit points is never softened.
constexpr int armour_ceiling = 258;
// A hit is remembered for this many frames; spawn_hit_sparks in player_update.cpp counts the timer
// down by one per frame.
constexpr int hit_window_frames = 32;
constexpr int hit_shake_frames = 16;

// Within 32 frames of a hit only what exceeds it fully counts.
int apply_hit_window(int amount)
{
    PlayerState& p = player;
    int result = amount;
    // With no window open, the whole amount counts, a 32-frame window opens and the amount becomes
    // the mark that later hits are compared with.
    if (p.hit_recovery_timer == 0) {
        p.hit_recovery_timer = hit_window_frames;
        p.last_hit_damage = amount;
    } else if (amount < p.last_hit_damage) {
        // A smaller hit inside the window counts a quarter: a 10 after a 20 costs 2.
        result = amount / 4;
    } else {
        // A larger hit counts its excess plus a quarter of the old mark: a 30 after a 20 costs 10
        // + 5 = 15. It raises the mark to 30 but does not restart the window.
        result = amount - p.last_hit_damage + p.last_hit_damage / 4;
        p.last_hit_damage = amount;
    }
    return result < 1 ? 1 : result;
}

}  // namespace

int apply_armour(int amount, int level)
{
    // Amounts of 259 and more skip the reduction and are returned whole.
    if (amount > armour_ceiling) return amount;
    int reduced = amount;
    switch (level) {
    // Integer division: a 9 becomes 8 at level 1, 7 at level 2 and 6 at level 3. Any other level
    // leaves the amount as it is.
    case 1: reduced = amount * 8 / 9; break;
    case 2:
        reduced = amount * 7 / 9;
        if (reduced == amount) reduced -= 1;
        break;
    case 3:
        reduced = amount * 6 / 9;
        if (reduced == amount) reduced -= 1;
        break;
    default: break;
    }
    // Every hit costs at least 1 point, so a 1 stays 1 even though 1 * 8 / 9 is 0.
    return reduced < 1 ? 1 : reduced;
}

void damage_player(int amount, int)
{
    PlayerState& p = player;
    int robot = run.current_robot;
    if (robot < 0 || robot >= robot_count) return;
    // A robot already at 0 hit points, one being destroyed, or any hit once the stage clear has
    // begun takes no damage.
    if (run.robot_hp[robot] <= 0 || p.destroyed_timer > 0 || stage_clear_state >= 1) return;
    if (p.time_limit > 0 && p.switching > 0) return;
    // Armour is applied before the hit window, so the window compares amounts that are already
    // reduced.
    amount = apply_armour(amount, run.upgrade_level[2]);
    request_sound(se_damage);
    start_screen_shake(hit_shake_frames);
    int result = apply_hit_window(amount);
    // Hit points stop at 0 rather than going negative.
    run.robot_hp[robot] = run.robot_hp[robot] > result ? run.robot_hp[robot] - result : 0;
    pilot_expression = 10;
    pilot_blink_timer = 0;
    pilot_expression_hold = 64;
    destroy_robot_if_dead(0);
}
