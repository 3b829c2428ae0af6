/*
 * Defines the stage-event pool and its high-water count, which starts at 0.
 */
#include "core/stage/stage_event.h"

StageEvent stage_events[stage_event_capacity];
short stage_event_count;
