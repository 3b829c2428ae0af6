#pragma once

#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "frontend/screens.h"
#include "frontend/sortie/sortie.h"
#include "platform/kit_inp.h"
#include "player/robots.h"

// The hands on the screens before a stage (the mode select, the upgrade
// screen, the sortie): one key every fourth frame, released in between, so
// each press moves a cursor once.
struct SelectionHands {
    int open = 0;          // the screen whose frames these are
    bool first = false;    // its first frame, which still counts the frames of what came before
    int last_frame = 0;
    int track = 0;         // the upgrade cursor
    int column = 0, row = 0;
    short stage = -1;
    int targets[3] = {-1, -1, -1};
    int picked = 0;

    void closed() { open = 0; }

    void begin()
    {
        stage = stage_id;
        track = 0;
        column = row = 0;
        picked = 0;
        targets[0] = targets[1] = targets[2] = -1;
    }

    // Armour first, then speed, omega charges and boost economy.
    void press_upgrade(unsigned char keys[256])
    {
        static constexpr int order[4] = {2, 1, 0, 3};
        int want = order[3];
        for (int t : order)
            if (run.upgrade_level[t] < 3) {
                want = t;
                break;
            }
        if (want == track) {
            keys[KEY_RETURN] = 1;
        } else if ((want - track + 4) % 4 <= 2) {
            keys[KEY_DOWN] = 1;
            track = (track + 1) % 4;
        } else {
            keys[KEY_UP] = 1;
            track = (track + 3) % 4;
        }
    }

    // Between robots equally whole: the quick ones with many omega charges
    // first, the heavy ones (slow, short of boost energy) last.
    static int preference_rank(int robot)
    {
        static constexpr int order[robot_count] = {0, 8, 5, 10, 1, 4, 6, 3, 11, 2, 7, 9};
        for (int i = 0; i < robot_count; ++i)
            if (order[i] == robot) return i;
        return robot_count;
    }

    // The healthiest robot of each pair, then the three healthiest pairs; the
    // first area sends robots 0, 5 and 8 as every run starts.
    void choose_party()
    {
        if (stage == 1) {
            targets[0] = 0;
            targets[1] = 5;
            targets[2] = 6;
            return;
        }
        double health[6];
        int cell_of[6];
        for (int k = 0; k < 6; ++k) {
            health[k] = -1;
            cell_of[k] = -1;
            for (int c = 2 * k; c <= 2 * k + 1; ++c) {
                int r = sortie_cell_robot[c];
                if (run.robot_hp[r] <= 0 || robot_max_hp[r] <= 0) continue;
                double h = static_cast<double>(run.robot_hp[r]) / robot_max_hp[r] - preference_rank(r) * 1e-4;
                if (h > health[k]) {
                    health[k] = h;
                    cell_of[k] = c;
                }
            }
        }
        for (int n = 0; n < 3; ++n) {
            int best = -1;
            for (int k = 0; k < 6; ++k)
                if (cell_of[k] >= 0 && (best < 0 || health[k] > health[best])) best = k;
            if (best < 0) break;
            targets[n] = cell_of[best];
            cell_of[best] = -1;
        }
    }

    void press_sortie(unsigned char keys[256])
    {
        if (targets[0] < 0) choose_party();
        if (picked >= 3 || targets[picked] < 0) {
            return;
        }
        int cell = targets[picked];
        if (column != cell % sortie_columns) {
            keys[KEY_RIGHT] = 1;
            column = (column + 1) % sortie_columns;
        } else if (row != cell / sortie_columns) {
            keys[KEY_DOWN] = 1;
            row = (row + 1) % sortie_rows;
        } else {
            keys[KEY_RETURN] = 1;
            ++picked;
        }
    }

    void press(unsigned char keys[256])
    {
        first = selection_screen_open != open;
        if (first || frame_counter < last_frame) begin();
        open = selection_screen_open;
        last_frame = frame_counter;
        // the sortie takes no key until its repair has run (32 frames and two
        // hit points a frame)
        int from = open == selection_sortie ? 80 : 8;
        if (first || frame_counter < from || frame_counter % 4 != 2) return;
        switch (open) {
        case selection_mode_select: keys[KEY_RETURN] = 1; break;
        case selection_upgrade: press_upgrade(keys); break;
        case selection_sortie: press_sortie(keys); break;
        default: break;
        }
    }
};
