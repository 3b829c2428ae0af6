#pragma once

struct EnemyPart;

// The escort flyer's beam gun (part kind 27 of areas 4 and 5, frames 3 and
// 4), which the extra area's gunship carries too. A gated gun opens its own
// attacks; an ungated one fires when another part sets its phase to 1.
void update_escort_beam_gun(EnemyPart& gun, bool gated);
