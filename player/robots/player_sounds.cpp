/*
 * Stops the effect in a sound slot only when effects are on, the slot is in range, its handle is
 * neither 0 nor -1 and it is playing.
 */
#include "player/robots/player_sounds.h"

#include "core/settings/options.h"
#include "core/sound/sound_slots.h"
#include "platform/kit_snd.h"

void stop_sound_slot(int slot)
{
    if (se_volume == 0 || slot < 0 || slot >= se_slot_count) return;
    int handle = se_handle[slot];
    if (handle == 0 || handle == -1) return;
    if (snd_is_playing(handle) == 1) snd_stop(handle);
}
