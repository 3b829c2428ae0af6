#pragma once

// Empties every world table and clears the per-stage words before a stage
// starts or restarts (before the robot is placed).
void reset_stage_objects();
