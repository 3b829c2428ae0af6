#pragma once

// The area-4 tests' own helpers over the shared boss stage world.
#include "core/geometry/angles.h"
#include "tests/bosses/common/boss_stage_world.h"

inline short as_angle(double a) { return static_cast<short>(reduce_angle_double(a)); }
