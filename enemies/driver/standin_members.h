#pragma once

struct Enemy;

// What every enemy kind does until its own member is built: it comes into
// play where it was placed (the spawn flags give way to picture column 0)
// and stands still; once dying it is freed.
void run_standin_enemy(Enemy& enemy);
