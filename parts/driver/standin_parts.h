#pragma once

struct EnemyPart;

// What every part kind does until its own member is built: it goes live and
// is freed once dying; it is never placed, so it is neither drawn nor hit.
void run_standin_part(EnemyPart& part);
