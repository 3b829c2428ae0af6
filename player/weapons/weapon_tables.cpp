#include "player/weapons/weapons.h"

namespace {

// For a main weapon the frames before it fires again, for an omega weapon
// the length of its activation.
constexpr short cooldowns[weapon_count] = {
    4, 16, 5, 6, 2, 3, 8, 32, 16, 16, 48, 76, 4, 3, 9, 3, 6, 3, 36, 32, 15, 32, 32, 40,
};
constexpr short unknown_weapon_cooldown = 64;

constexpr short barrel_lengths[weapon_count] = {
    13, 0, 18, 0, 9, 0, 17, 0, 22, 0, 22, 235, 16, 0, 23, 0, 12, 0, 8, 0, 15, 0, 21, 0,
};
// the omega entry is -1 between a new run and the first robot
constexpr short unknown_weapon_barrel = 11;

}  // namespace

short weapon_cooldown(int weapon)
{
    return weapon >= 0 && weapon < weapon_count ? cooldowns[weapon] : unknown_weapon_cooldown;
}

short weapon_barrel_length(int weapon)
{
    return weapon >= 0 && weapon < weapon_count ? barrel_lengths[weapon] : unknown_weapon_barrel;
}
