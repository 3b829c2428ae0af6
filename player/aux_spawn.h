#pragma once

// Items and carriers are spawned through the item header.
#include "player/items/aux_objects.h"
