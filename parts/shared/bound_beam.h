#pragma once

#include "core/sound/sound_ids.h"

struct EnemyPart;

// The warning line and then the beam that a boss part fires from its muzzle
// (area 4's cannon and beam arm, area 5's mid-boss beam-and-shell gun, pieces'
// beam and boss cannon, area 6's turrets, brain, centre weapon and last-form
// arms, the extra boss's cannon), and the escort flyer's beam gun and the
// extra-area spinner's guns alike, bound to the part so that they follow its
// aim. The part counts its phase down from the warning.
struct BoundBeam {
    short warning_phase;   // the warning line leaves
    short beam_phase;      // the beam leaves, and the phase jumps to after_beam
    short after_beam;
    double muzzle;         // along the part's angle
    int width;
    int beam_sound = se_enemy_beam_first;   // the second beam sound for some guns
    double kick = 16;                       // the recoil the beam gives its part
    double side = 0;       // beside the muzzle line while the part faces left; mirrored while it faces right
    // Fired at the beam phase in place of the beam and its sound (the
    // area-5 mid-boss gun's shell); the muzzle glow still ends and the
    // kick still comes.
    void (*instead_of_beam)(EnemyPart& part) = nullptr;
};

// One frame of the countdown once the part has aimed: at the warning phase
// the warning line, at the beam phase the beam with its kick; down by 1,
// and from 1 straight to 0.
void count_down_bound_beam(EnemyPart& part, const BoundBeam& beam);
