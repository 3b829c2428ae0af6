/*
 * Defines the zero-filled table of items and carriers and its in-use count.
 */
#include "core/world/aux_object.h"

AuxObject aux_objects[aux_object_capacity];
short aux_object_count;
