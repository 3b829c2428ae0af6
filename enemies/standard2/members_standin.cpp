// Kinds not built yet: each comes into play where it was placed and
// stands still; its own file replaces its line here.
#include "enemies/enemy_members.h"
#include "enemies/driver/standin_members.h"

