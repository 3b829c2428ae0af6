// The bound beam: the warning line, then the beam.
#include "parts/shared/bound_beam.h"

#include "core/sound/sound_effects.h"
#include "core/sound/sound_ids.h"
#include "core/world/enemy_bullet.h"
#include "core/world/enemy_part.h"

namespace {

constexpr int beam_kind = 9;
constexpr double beam_speed = 15.0;
constexpr int warning_param = -24;

void fire_bound_beam(EnemyPart& p, const BoundBeam& beam, int param)
{
    EnemyBullet* b = spawn_enemy_bullet(beam_kind, 1, 1, 0, param, 0, 0, beam_speed, p.base_angle, -1, 0);
    if (!b) return;
    b->source = &p;
    b->beam_offset[0] = beam.muzzle;
    // a beam on the line itself keeps a plain 0 either way
    b->beam_offset[1] = p.facing == 0 || beam.side == 0 ? beam.side : -beam.side;
    b->angle = 0;
}

}  // namespace

void count_down_bound_beam(EnemyPart& p, const BoundBeam& beam)
{
    if (p.phase == beam.beam_phase) {
        // the beam ends the warning line's muzzle glow
        p.work_i[1] = 1;
        if (beam.instead_of_beam) {
            beam.instead_of_beam(p);
        } else {
            request_sound(beam.beam_sound);
            fire_bound_beam(p, beam, beam.width);
        }
        p.recoil = beam.kick;
        p.phase = beam.after_beam;
        return;
    }
    if (p.phase == beam.warning_phase) {
        request_sound(se_enemy_charge);
        fire_bound_beam(p, beam, warning_param);
    }
    --p.phase;
    if (p.phase == 1) p.phase = 0;
}
