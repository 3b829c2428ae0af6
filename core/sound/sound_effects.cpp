#include "core/sound/sound_effects.h"

#include "core/settings/options.h"
#include "platform/kit_snd.h"

uint8_t se_request[se_slot_count];
short se_cooldown[se_slot_count];
int se_play_type[se_slot_count];
uint8_t se_paused[se_slot_count];

namespace {

constexpr int request_cooldown = 8;

// Freed handles are 0 in some places and -1 in others; both mean none.
bool slot_loaded(int slot) { return se_handle[slot] != 0 && se_handle[slot] != -1; }

}  // namespace

// Only a freed slot (0) drops the request: a slot whose file failed to load
// (-1) still takes it and its cooldown, and the kit ignores the flush's play
// of -1.
void request_sound(int slot)
{
    if (slot < 0 || slot >= se_slot_count) return;
    if (se_volume == 0 || se_handle[slot] == 0 || se_cooldown[slot] != 0) return;
    se_request[slot] = 1;
    se_cooldown[slot] = request_cooldown;
}

void flush_sound_requests()
{
    for (int s = 0; s < se_slot_count; ++s) {
        if (se_request[s] == 1 && se_volume > 0) {
            if (snd_is_playing(se_handle[s]) == 1) snd_stop(se_handle[s]);
            se_play_type[s] = SND_PLAY_BACKGROUND;
            snd_play(se_handle[s], SND_PLAY_BACKGROUND, 1);
        }
    }
    for (int s = 0; s < se_slot_count; ++s) {
        if (se_cooldown[s] > 0) --se_cooldown[s];
        se_request[s] = 0;
    }
}

void stop_all_sounds()
{
    for (int s = 0; s < se_slot_count; ++s) {
        if (slot_loaded(s) && snd_is_playing(se_handle[s]) == 1) snd_stop(se_handle[s]);
        se_paused[s] = 0;
        se_play_type[s] = 0;
    }
}

void pause_sound_effects()
{
    if (se_volume == 0) return;
    for (int s = 0; s < se_slot_count; ++s) {
        se_paused[s] = slot_loaded(s) && snd_is_playing(se_handle[s]) == 1;
        if (se_paused[s]) snd_stop(se_handle[s]);
    }
}

void resume_sound_effects()
{
    if (se_volume == 0) return;
    for (int s = 0; s < se_slot_count; ++s) {
        if (se_paused[s] == 1) snd_play(se_handle[s], se_play_type[s], 0);
        se_paused[s] = 0;
    }
}
