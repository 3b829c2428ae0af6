// Music switches and fade-outs: a slot fades out over 64 frames before the
// next one starts or the music stops.
#include "core/sound/music.h"
#include "core/stage/stage_event_kinds.h"
#include "core/world/player_state.h"

namespace {

bool music_plays() { return music_slot >= 0 && music_slot < music_slot_count; }

void end_music_event(StageEvent& v)
{
    // Restores every fade level to 255, applies the volume, clears the fading slot and frees the
    // event.
    for (short& level : music_fade_level) level = 255;
    apply_music_volume();
    music_fading_slot = -1;
    v.state = 0;
}

// A destroyed robot silences the stage instead of starting the next slot.
void start_or_stop(short slot)
{
    // An out-of-range target stops the music.
    if (slot >= 0 && slot < music_slot_count && player.destroyed_timer == 0) play_music_slot(slot);
    else stop_music();
}

}  // namespace

void update_music_switch_event(int slot)
{
    StageEvent& v = stage_events[slot];
    if (v.state == 1) {
        v.cull_size = -1;
        v.frame = -1;
        // param1 records the slot playing at spawn; param2 is the slot to switch to.
        v.param1 = music_slot;
        v.state = 2;
        // If that slot is already fading under another event, this one resets the levels and ends.
        if (music_slot == music_fading_slot) {
            end_music_event(v);
            return;
        }
    }
    // With nothing playing, or the target already playing, the switch happens at once.
    if (!music_plays() || music_slot == v.param2) {
        start_or_stop(v.param2);
        end_music_event(v);
        return;
    }
    music_fading_slot = v.param1;
    // If something else changed the music meanwhile, the event drops out without touching levels.
    if (music_slot != v.param1) {
        v.state = 0;
        return;
    }
    fade_music_slot(v.param1);
    // The switch waits until the fade level reaches 0.
    if (music_fade_level[v.param1] != 0) return;
    start_or_stop(v.param2);
    end_music_event(v);
}

void update_music_fade_event(int slot)
{
    StageEvent& v = stage_events[slot];
    if (v.state == 1) {
        v.cull_size = -1;
        v.frame = -1;
        v.param1 = music_slot;
        v.state = 2;
        // A second fade of the slot that is already fading frees itself without acting.
        if (music_slot == music_fading_slot) {
            v.state = 0;
            return;
        }
    }
    if (!music_plays()) {
        end_music_event(v);
        return;
    }
    if (v.param1 < 0 || v.param1 >= music_slot_count) return;
    if (music_slot != v.param1) {
        v.state = 0;
        return;
    }
    music_fading_slot = v.param1;
    fade_music_slot(v.param1);
    if (music_fade_level[v.param1] == 0) {
        stop_music();
        end_music_event(v);
    }
}
