#pragma once

struct EnemyPart;

// The saw at the heart of the extra area's spinner and chargers: their guns
// start it (phase 1), it grows and whirls while it runs, and its owner stops
// it (phase 0) at the end of a charge.
void update_saw_part(EnemyPart& saw, double rough_radius);
