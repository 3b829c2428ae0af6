// Until the items are built, placed items and dropped items create nothing.
// A later change replaces this file.
#include "player/aux_spawn.h"

void spawn_aux_object(short, uint8_t, double, double) {}
