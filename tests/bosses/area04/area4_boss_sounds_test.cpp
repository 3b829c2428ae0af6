// The area-4 boss's sounds, each on its own frame and no other: the core
// opens the shell with sound 68 when its closed wait reaches 192; the shell
// anchors start closing with sound 69 when their open wait reaches 96; the
// carrier's last blast plays the boss-death sound 57 beside its huge blast's
// own (54), as does the mid-boss's.
#include <gtest/gtest.h>

#include <string>

#include "bosses/area04/boss_roles.h"
#include "bosses/boss_members.h"
#include "bosses/common/boss_conventions.h"
#include "core/sound/sound_effects.h"
#include "core/sound/sound_slots.h"
#include "parts/driver/enemy_part_update.h"
#include "tests/bosses/area04/area4_boss_fixture.h"
#include "tests/bosses/area04/area4_midboss_fixture.h"
#include "tests/bosses/common/stand_in_sounds.h"

namespace {

// Exactly the sound (or none, -1) and its blast's own (or none) asked for
// since the last clear.
void expect_only_sound(int sound, int blast_sound)
{
    for (int s = 0; s < se_slot_count; ++s)
        EXPECT_EQ(se_request[s] != 0, s == sound || s == blast_sound) << "sound " << s;
}

enum class Step { core_wait, anchor_wait, carrier_last_blast, midboss_last_blast };

struct SoundCase {
    const char* name;
    Step step;
    int count;    // the closed or open wait before the frame
    int sound;    // -1 none
    int blast_sound;   // the blast's own that frame, -1 none
};

// the closed wait is compared as it stands, the open wait after its count
const SoundCase sound_cases[] = {
    {"CoreAtItsClosedWait", Step::core_wait, 192, 68, -1},
    {"CoreOneShortOfItsClosedWait", Step::core_wait, 191, -1, -1},
    {"AnchorReachingItsOpenWait", Step::anchor_wait, 95, 69, -1},
    {"AnchorPastItsOpenWait", Step::anchor_wait, 96, -1, -1},
    {"AnchorTwoShortOfItsOpenWait", Step::anchor_wait, 94, -1, -1},
    {"CarrierLastBlast", Step::carrier_last_blast, 0, 57, 54},
    {"MidbossLastBlast", Step::midboss_last_blast, 0, 57, 54},
};

class AreaFourBossSound : public AreaFourBoss, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(AreaFourBossSound, PlaysOnItsOwnFrame)
{
    const SoundCase& c = GetParam();
    StandInSounds sounds;
    if (c.step == Step::midboss_last_blast) {
        start_empty_stage(midboss_stage, 2);
        Enemy* m = spawn_enemy(midboss_spawn_id, 0, map_width * 16.0 - 160, 120, -1, -1, 0, 0, 0, 0, 0);
        ASSERT_NE(m, nullptr);
        run_record(*m, true);
        m->state = boss_last_blast_state;
        sounds.clear();
        update_midboss_k31_area4(*m);
        EXPECT_EQ(m->state, enemy_free);
        expect_only_sound(c.sound, c.blast_sound);
        return;
    }
    start_empty_stage(boss_stage, 2);
    Enemy& boss = boss_at_home();
    EnemyPart& k = core(boss);
    switch (c.step) {
    case Step::core_wait:
        ASSERT_EQ(k.phase, a4_closed);
        k.countdown = c.count;
        sounds.clear();
        update_enemy_part(k, 0);
        EXPECT_EQ(k.phase, c.sound < 0 ? a4_closed : a4_opening);
        break;
    case Step::anchor_wait: {
        EnemyPart& lower = *part_at(boss, 2, 1);
        k.phase = a4_closing;
        lower.interval = c.count;
        sounds.clear();
        update_enemy_part(lower, 0);
        EXPECT_EQ(lower.interval, c.count + 1);
        break;
    }
    case Step::carrier_last_blast:
        boss.state = boss_last_blast_state;
        sounds.clear();
        update_boss_k32_area4(boss);
        EXPECT_EQ(boss.state, enemy_free);
        break;
    case Step::midboss_last_blast: break;
    }
    expect_only_sound(c.sound, c.blast_sound);
}

INSTANTIATE_TEST_SUITE_P(Frames, AreaFourBossSound, ::testing::ValuesIn(sound_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
