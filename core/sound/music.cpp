/*
 * Loads one set of up to three tracks into the music slots, plays one slot at a time and plays a
 * boss intro before its loop. load_music_set fills the handles and play types from the music_sets
 * table, and for sets 3-9 it links slot 1 to intro slot 2. play_music_slot then starts either the
 * intro or the track. follow_music_intro, called each frame, starts the loop once the intro has
 * stopped sounding. music_slot and music_intro_playing together choose which handle sounds, so
 * stop, pause and resume act on that handle; loading, playing, stopping, pausing and resuming do
 * nothing while music_volume is 0.
 */
#include "core/sound/music.h"

#include "core/settings/options.h"
#include "platform/kit_gfx.h"
#include "platform/kit_snd.h"

int music_handle[music_slot_count];
// A play type of -1 marks a slot with no track: play_music_slot starts nothing for it but still
// records it as music_slot.
int music_play_type[music_slot_count] = {-1, -1, -1};
short music_intro_slot[music_slot_count] = {-1, -1, -1};
// Levels run 0-255 and scale the full volume; 255 is unfaded.
short music_fade_level[music_slot_count] = {255, 255, 255};
short music_slot = -1;
uint8_t music_intro_playing;
short music_fading_slot = -1;
// -1 means no set is loaded, so any valid set loads; asking again for the loaded set is skipped.
short music_set = -1;

namespace {

struct MusicTrack {
    const char* path;
    int play_type;
};

struct MusicSet {
    MusicTrack slot[music_slot_count];
};

constexpr MusicTrack none = {nullptr, -1};
constexpr MusicTrack boss_loop = {"data/music/boss.ogg", SND_PLAY_LOOP};
constexpr MusicTrack boss_intro = {"data/music/boss_intro.ogg", SND_PLAY_BACKGROUND};

const MusicSet music_sets[music_set_count] = {
    {{{"data/music/titl.ogg", SND_PLAY_BACKGROUND}, none, none}},
    {{{"data/music/demo.ogg", SND_PLAY_LOOP}, none, none}},
    {{{"data/music/select.ogg", SND_PLAY_LOOP}, none, none}},
    {{{"data/music/area01.ogg", SND_PLAY_LOOP}, boss_loop, boss_intro}},
    {{{"data/music/area02.ogg", SND_PLAY_LOOP}, boss_loop, boss_intro}},
    {{{"data/music/area03.ogg", SND_PLAY_LOOP}, boss_loop, boss_intro}},
    {{{"data/music/area04.ogg", SND_PLAY_LOOP}, boss_loop, boss_intro}},
    {{{"data/music/area05.ogg", SND_PLAY_LOOP}, boss_loop, boss_intro}},
    {{{"data/music/area06.ogg", SND_PLAY_LOOP},
      {"data/music/boss_last.ogg", SND_PLAY_LOOP},
      {"data/music/boss_last_intro.ogg", SND_PLAY_BACKGROUND}}},
    {{{"data/music/areaex.ogg", SND_PLAY_LOOP}, {"data/music/boss_ex.ogg", SND_PLAY_LOOP}, boss_intro}},
    {{{"data/music/tutorial.ogg", SND_PLAY_LOOP}, none, none}},
    {{{"data/music/clear.ogg", SND_PLAY_BACKGROUND}, none, none}},
    {{{"data/music/gameover.ogg", SND_PLAY_BACKGROUND}, none, none}},
    {{{"data/music/ending.ogg", SND_PLAY_BACKGROUND}, none, none}},
};

// Sets 3-9 play the boss intro before the boss loop.
bool set_has_boss_intro(int set) { return set >= 3 && set <= 9; }

// Maps the 0-100 option to the 0-255 volume scale with integer division: a music_volume of 50
// gives 50 * 255 / 100 = 127.
int full_music_volume() { return music_volume * 255 / 100; }

bool slot_sounds(int slot) { return snd_is_playing(music_handle[slot]) == 1; }

// The handle that sounds for the playing slot: its intro while that plays.
int sounding_handle()
{
    // An intro counts only while music_intro_playing is set and the playing slot has an intro
    // linked.
    if (music_intro_playing == 1 && music_intro_slot[music_slot] >= 0)
        return music_handle[music_intro_slot[music_slot]];
    return music_handle[music_slot];
}

bool music_slot_valid() { return music_slot >= 0 && music_slot < music_slot_count; }

void reset_fade_levels()
{
    for (short& level : music_fade_level) level = 255;
}

}  // namespace

const char* music_track_path(int set, int slot)
{
    if (set < 0 || set >= music_set_count || slot < 0 || slot >= music_slot_count) return nullptr;
    return music_sets[set].slot[slot].path;
}

void apply_music_volume()
{
    int v = full_music_volume();
    for (int handle : music_handle) snd_set_volume(handle, v);
}

void stop_music()
{
    // The fade levels and volume are restored after the stop, so the next track starts unfaded.
    if (music_volume == 0 || !music_slot_valid()) return;
    snd_stop(sounding_handle());
    reset_fade_levels();
    apply_music_volume();
    music_intro_playing = 0;
    music_fading_slot = -1;
    music_slot = -1;
}

void pause_music()
{
    if (music_volume != 0 && music_slot_valid()) snd_stop(sounding_handle());
}

void resume_music()
{
    if (music_volume == 0 || !music_slot_valid()) return;
    int slot = music_slot;
    if (music_intro_playing == 1 && music_intro_slot[slot] >= 0) slot = music_intro_slot[slot];
    // Passes 0 where play_music_slot passes 1, so the track resumes where pause_music stopped it
    // rather than from its start.
    snd_play(music_handle[slot], music_play_type[slot], 0);
}

void free_music()
{
    for (int s = 0; s < music_slot_count; ++s) {
        if (slot_sounds(s)) snd_stop(music_handle[s]);
        gfx_delete_graphic(music_handle[s]);
        music_handle[s] = 0;
        music_play_type[s] = -1;
        music_intro_slot[s] = -1;
    }
    music_set = -1;
}

void load_music_set(int set)
{
    // This reset runs before the early return, so a repeated request for the loaded set still
    // clears any fade.
    reset_fade_levels();
    if (music_volume == 0 || set < 0 || set >= music_set_count || set == music_set) return;
    stop_music();
    free_music();
    for (int s = 0; s < music_slot_count; ++s) {
        const MusicTrack& track = music_sets[set].slot[s];
        if (!track.path) continue;
        music_handle[s] = snd_load(track.path, 3);
        music_play_type[s] = track.play_type;
    }
    // Only slot 1 gets an intro. Set 9 keeps the shared boss intro with its own boss loop.
    if (set_has_boss_intro(set)) music_intro_slot[1] = 2;
    reset_fade_levels();
    apply_music_volume();
    music_fading_slot = -1;
    music_set = static_cast<short>(set);
    music_slot = -1;
    music_intro_playing = 0;
}

void play_music_slot(int slot)
{
    if (music_volume == 0 || slot < 0 || slot >= music_slot_count) return;
    // A slot that is already sounding keeps playing without a restart.
    if (slot == music_slot && slot_sounds(slot)) return;
    if (music_slot_valid() && music_play_type[music_slot] >= 0 && slot_sounds(music_slot))
        snd_stop(music_handle[music_slot]);
    // a boss intro still sounding would otherwise play on under the new track
    if (music_slot_valid() && music_intro_playing == 1) snd_stop(sounding_handle());
    reset_fade_levels();
    apply_music_volume();
    music_fading_slot = -1;
    if (music_play_type[slot] >= 0) {
        int intro = music_intro_slot[slot];
        if (intro < 0) {
            music_intro_playing = 0;
            snd_play(music_handle[slot], music_play_type[slot], 1);
        } else {
            music_intro_playing = 1;
            snd_play(music_handle[intro], music_play_type[intro], 1);
        }
    }
    music_slot = static_cast<short>(slot);
}

void fade_music_slot(int slot)
{
    if (slot < 0 || slot >= music_slot_count) return;
    short& level = music_fade_level[slot];
    if (slot == music_fading_slot) {
        // Each call on the fading slot lowers the level by 4 and clamps it at 0: 255 reaches 3
        // after 63 calls and 0 on the 64th. Any other slot is set back to 255.
        if (level > 0) level = static_cast<short>(level > 4 ? level - 4 : 0);
        else if (level < 0) level = static_cast<short>(level < -4 ? level + 4 : 0);
    } else {
        level = 255;
    }
    int volume = full_music_volume() * level / 255;
    snd_set_volume(music_handle[slot], volume);
    int intro = music_intro_slot[slot];
    if (intro >= 0) {
        // The intro copies the loop's level, so a fade during the intro carries into the loop.
        music_fade_level[intro] = level;
        snd_set_volume(music_handle[intro], volume);
    }
}

void follow_music_intro()
{
    if (music_intro_playing != 1 || !music_slot_valid()) return;
    int intro = music_intro_slot[music_slot];
    // The loop starts from its beginning only once the intro has ended, or when the slot has no
    // intro linked.
    if (intro >= 0 && snd_is_playing(music_handle[intro]) == 1) return;
    snd_play(music_handle[music_slot], music_play_type[music_slot], 1);
    music_intro_playing = 0;
}
