#pragma once

struct Enemy;

// The ending's staff roll, run as the member of enemy kind 31 in the ending
// stage; the frame composition draws its lines from the record.
void staff_roll(Enemy& enemy);
