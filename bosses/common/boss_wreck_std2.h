#pragma once

struct Enemy;

// The wreck of a boss drawn from the second sprite set (areas 3 and 6): its
// blasts leave no debris bullets, and its big blasts throw one more
// explosion particle turned at random.

void blast_medium_std2_plain(short layer, double x, double y);

// One explosion particle of the kind at (x, y) on layer 0, its picture
// turned at random (one rand draw).
void throw_boss_blast_particle(int kind, double x, double y);

// The last frame of the wreck, blasting at (x, y): the huge explosion with
// debris, an extra-large explosion particle, the record freed, the
// boss-death sound and flash; ends_fight 0 for a fight that goes on.
void finish_boss_wreck_std2(Enemy& boss, double x, double y, bool ends_fight);
