#pragma once

#include <cstdint>

// Puts an item or robot-change carrier of the kind into the first free aux
// slot; with all 64 in use nothing is created.
void spawn_aux_object(short kind, uint8_t falls, double x, double y);
