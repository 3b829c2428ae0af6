// Until the sortie, upgrade, mode-select, results, game-over, save and
// replay screens are built: what lets a run start and end. A later change
// replaces this file.
#include "core/settings/input.h"
#include "core/world/scene_state.h"
#include "frontend/screens.h"
#include "player/robots.h"

int mode_select_screen()
{
    analog_control = 0;
    return 1;
}

int upgrade_screen() { return 1; }

int sortie_screen(int stage, uint8_t, uint8_t* back)
{
    *back = 0;
    refill_robots_for_sortie(stage);
    // the tutorial's fixed party stands in for the player's picks
    int picks = 0;
    for (int robot : {0, 5, 8})
        if (pick_party_robot(picks + 1, robot)) ++picks;
    return 1;
}


