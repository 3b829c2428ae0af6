#include "bosses/common/boss_wreck_std2.h"

#include "core/effects/effect.h"
#include "core/effects/explosions.h"
#include "core/sound/sound_effects.h"
#include "core/sound/sound_ids.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "platform/kit_sys.h"

namespace {

constexpr int extra_large_particle = 0;
constexpr int boss_death_flash = 4;

}  // namespace

void blast_medium_std2_plain(short layer, double x, double y) { explode_medium_std2(layer, x, y, 0); }

void throw_boss_blast_particle(int kind, double x, double y)
{
    spawn_effect(kind, static_cast<short>(sys_rand() % 1024), x, y, 0, 0, 0, 1.0);
}

void finish_boss_wreck_std2(Enemy& e, double x, double y, bool ends_fight)
{
    // order matters: replays draw the explosion's rand before the particle's,
    // and the particle takes its slot before the flash
    explode_huge_std2(1, x, y, 1);
    throw_boss_blast_particle(extra_large_particle, x, y);
    e.state = enemy_free;
    request_sound(se_boss_death);
    spawn_effect(boss_death_flash, 0, x, y, 0, 0, 1, 1.0);
    if (ends_fight) stage_clear_state = 1;
}
