/*
 * Runs the upgrade screen at stages 5, 9, 13, 17, 21 and 29, granting points that raise upgrade
 * tracks one level at a time. upgrade_screen first zeroes the levels at run starts, then shows the
 * screen only on those stages. In a live run each confirm spends a point, and the screen fades out
 * once the points are gone. During a replay the levels come from the stream, a covered picture
 * stands in for the choice, and the screen ends after 64 frames. Each frame reads input, draws,
 * ends the frame and then acts.
 */
#include <algorithm>
#include <cstring>

#include "core/drawing/frame.h"
#include "core/settings/input.h"
#include "core/settings/options.h"
#include "core/sound/music.h"
#include "core/sound/sound_effects.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "frontend/common/bitmap_text.h"
#include "frontend/common/menu.h"
#include "frontend/common/screen_frame.h"
#include "frontend/screens.h"
#include "frontend/sortie/screen_texts.h"
#include "frontend/sortie/sortie.h"
#include "platform/kit_font.h"
#include "platform/kit_gfx.h"
#include "player/upgrades.h"

namespace {

constexpr int selection_music_set = 2;
constexpr int fade_start = -32;
constexpr int fade_step = 8;
constexpr int playback_frames = 64;
constexpr int extra_area_stage = 29;
constexpr int extra_area_points = 5;
constexpr int tutorial_first_stage = 201;

bool shows_upgrade(int stage)
{
    return stage == 5 || stage == 9 || stage == 13 || stage == 17 || stage == 21 || stage == extra_area_stage;
}

// Stage 29 grants 5 points and every other upgrade stage grants 1.
int points_given_at(int stage) { return stage == extra_area_stage ? extra_area_points : 1; }

// A replay that runs out or holds a level outside 0-3 leaves to the title.
bool read_levels()
{
    // Levels are read into a temporary array and copied only if every entry reads, so a failed
    // read leaves the run's levels as they were.
    int levels[upgrade_track_count];
    static_assert(sizeof levels == sizeof run.upgrade_level);
    for (int& level : levels)
        if (!read_replay_entry(0, upgrade_top_level, &level)) return false;
    std::memcpy(run.upgrade_level, levels, sizeof levels);
    return true;
}

struct Upgrade {
    int track;
    int points;
    int fade;
    bool done;
    bool playback;
};

void draw_upgrade(const Upgrade& u, int backdrop, int covered, const int cursor[2])
{
    gfx_draw_graphic(0, 0, backdrop, 0);
    for (int t = 0; t < upgrade_track_count; ++t)
        for (int j = 0; j < run.upgrade_level[t]; ++j) gfx_draw_graphic(120 + 48 * j, 44 + 48 * t, cursor[1], 1);
    if (u.playback) {
        // Playback hides the cursor, the points and the text behind the covered picture.
        gfx_draw_graphic(0, 0, covered, 1);
    } else {
        gfx_draw_graphic(32, 44 + 48 * u.track, cursor[0], 1);
        draw_bitmap_number(288, 15, u.points, 1, 1, 0);
        int level = run.upgrade_level[u.track];
        // The next level blinks on 2 of every 8 frames and does not appear once the track is at
        // its top level.
        if (frame_counter % 8 < 2 && level < upgrade_top_level)
            gfx_draw_graphic(120 + 48 * level, 44 + 48 * u.track, cursor[1], 1);
        for (int i = 0; i < screen_text_rows(); ++i)
            font_draw_text(272, 44 + i * screen_texts.pitch, screen_texts.lines[u.track][i],
                           gfx_make_color(255, 255, 255), 0);
    }
    if (u.fade > 0) draw_black_veil(u.fade);
}

void take_input(Upgrade& u)
{
    // From -32 at 8 per frame, the fade reaches 255 after 36 frames.
    if (u.done) {
        u.fade = std::min(255, u.fade + fade_step);
        return;
    }
    if (u.playback) {
        // Playback is done on frame 65.
        if (frame_counter > playback_frames) u.done = true;
        return;
    }
    int step = 0;
    if (menu_repeat(direction_held(BIND_UP))) step = -1;
    else if (menu_repeat(direction_held(BIND_DOWN))) step = 1;
    if (step != 0) {
        // Moving up from track 0 wraps to the last track.
        u.track = (u.track + step + upgrade_track_count) % upgrade_track_count;
        request_menu_sound(menu_sound_cursor);
    }
    // Confirming on a track at its top level spends nothing.
    if (ok_pressed() && run.upgrade_level[u.track] < upgrade_top_level) {
        ++run.upgrade_level[u.track];
        request_menu_sound(menu_sound_confirm);
        --u.points;
        // Confirm is the only way to spend points, and a live screen ends once they reach 0.
        if (u.points <= 0) u.done = true;
    }
}

int run_upgrade();

}  // namespace

int upgrade_points_by_stage(int stage)
{
    // the run that plays the stage began at stage 1, the extra area or the
    // tutorial, whose start clears the levels
    int first = stage >= tutorial_first_stage ? tutorial_first_stage : stage >= extra_area_stage ? extra_area_stage : 1;
    int points = 0;
    // For example, stage 13 counts stages 5, 9 and 13 for 3 points, and stage 30 counts only 29
    // for 5.
    for (int s = first; s <= stage; ++s)
        if (shows_upgrade(s)) points += points_given_at(s);
    return points;
}

int upgrade_screen()
{
    // Levels are zeroed at stages 1-4, at 29, from 31 up and from 201 up, but not at 30.
    if (stage_id >= 201 || (stage_id >= 1 && stage_id <= 4) || (stage_id >= extra_area_stage && stage_id != 30))
        for (int& level : run.upgrade_level) level = 0;
    if (!shows_upgrade(stage_id)) return 1;
    selection_screen_open = selection_upgrade;
    int result = run_upgrade();
    selection_screen_open = 0;
    return result;
}

namespace {

int run_upgrade()
{
    if (!present_frame()) return 0;
    Upgrade u = {};
    u.playback = is_replay_playing();
    // The replay levels are read before anything loads. If the read fails, the run goes to the
    // title and still returns 1.
    if (u.playback && !read_levels()) {
        leave_stage = 1;
        stage_id = 0;
        return 1;
    }
    read_screen_texts("upgrade.txt", upgrade_track_count, true);
    int backdrop = gfx_load_image("data/jiki/upgrade/upgrade.bmp");
    int covered = gfx_load_image("data/jiki/upgrade/upgrade_rep.bmp");
    int cursor[2];
    gfx_load_divided_image("data/jiki/upgrade/cursor.bmp", 2, 2, 1, 32, 32, cursor);
    frame_counter = 0;
    fade_alpha = 0;
    u.points = points_given_at(stage_id);
    u.fade = fade_start;
    font_set_size(screen_texts.font_size);
    // Music starts only in a live run.
    if (!u.playback) {
        load_music_set(selection_music_set);
        play_music_slot(0);
    }
    bool shown = true;
    for (;;) {
        update_input(false, true);
        draw_upgrade(u, backdrop, covered, cursor);
        shown = end_screen_frame();
        take_input(u);
        if (!shown) break;
        if (reset_held()) {
            leave_stage = 1;
            stage_id = 0;
            break;
        }
        if (u.fade >= 255) break;
        ++frame_counter;
    }
    for (int handle : {backdrop, covered, cursor[0], cursor[1]}) gfx_delete_graphic(handle);
    fade_alpha = 255;
    font_set_size(base_font_size);
    // Returns 0 only when the last frame failed to show.
    return shown ? 1 : 0;
}

}  // namespace
