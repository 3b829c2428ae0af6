/*
 * Keeps a handle and a volume percent for each sound-effect slot, and sets the volume of, or stops
 * and frees, a range of slots. Both loops stop at se_slot_count, whatever end the caller gives.
 */
#include "core/sound/sound_slots.h"

#include "core/settings/options.h"
#include "platform/kit_gfx.h"
#include "platform/kit_snd.h"

int se_handle[se_slot_count];
short se_slot_volume[se_slot_count];

void apply_se_volume(int first_slot, int end_slot, bool full)
{
    for (int slot = first_slot; slot < end_slot && slot < se_slot_count; ++slot) {
        int base = full ? 100 : se_slot_volume[slot];
        // The scaled value replaces the stored one. For example, a slot at 80 with se_volume 50
        // becomes 40, and the library gets 40 * 255 / 100 = 102.
        se_slot_volume[slot] = static_cast<short>(base * se_volume / 100);
        snd_set_volume(se_handle[slot], se_slot_volume[slot] * 255 / 100);
    }
}

void free_se_slots(int first_slot, int last_slot)
{
    for (int slot = first_slot; slot <= last_slot && slot < se_slot_count; ++slot) {
        if (snd_is_playing(se_handle[slot]) > 0)
            snd_stop(se_handle[slot]);
        // sounds share the picture numbering, so this frees them too
        gfx_delete_graphic(se_handle[slot]);
        se_handle[slot] = 0;
    }
}
