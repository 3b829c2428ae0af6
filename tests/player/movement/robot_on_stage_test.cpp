// One robot's life on a generated stage through the real frame loop, with
// the keys held as a player holds them: it flies on its boost energy until
// the energy is gone, comes down, regains it on the ground, and changes to
// the next party robot and back through the carriers.
#include <gtest/gtest.h>

#include <cstring>

#include "core/flow/main_routine.h"
#include "core/flow/stage_steps.h"
#include "core/settings/input.h"
#include "core/settings/options.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "platform/testing/test_hooks.h"
#include "player/movement/movement_steps.h"
#include "player/robots.h"
#include "support/front_end_fixture.h"

namespace {

// What the hands hold on the next frame: one bit per binding.
unsigned held_bindings;

void hold_bindings(int, unsigned char keys[256], int* pad_bits)
{
    std::memset(keys, 0, 256);
    *pad_bits = 0;
    for (int b = 0; b < key_config_count; ++b) {
        int code = key_config[b];
        if ((held_bindings >> b & 1) && code >= 0 && code < 256) keys[code] = 1;
    }
}

constexpr unsigned bit(int binding) { return 1u << binding; }

// Robot 0 with no boost upgrade: 13500 energy, 24 used per frame of full
// boost and 24 regained per frame on the ground.
constexpr int robot0_max_energy = 13500;
constexpr int energy_step = 24;
constexpr int frames_to_empty = (robot0_max_energy + energy_step - 1) / energy_step;   // 563

class RobotOnStage : public FrontEnd {
protected:
    void SetUp() override
    {
        FrontEnd::SetUp();
        open_program();
        skip_option_save = 1;
        held_bindings = 0;
        test_set_input_script(hold_bindings);
        stage_id = 1;
        difficulty = 2;
        replay_mode = 3;
        resuming_run = 0;
        reset_run_state(1);
        refill_robots_for_sortie(stage_id);
        ASSERT_TRUE(pick_party_robot(1, 0));
        ASSERT_TRUE(pick_party_robot(2, 5));
        ASSERT_TRUE(pick_party_robot(3, 8));
        run.random_seed = 11;
        leave_stage = 0;
        paused = 0;
        ASSERT_TRUE(load_stage());
        start_stage_at_checkpoint();
        fade_alpha = 255;
    }
    void TearDown() override
    {
        test_set_input_script(nullptr);
        FrontEnd::TearDown();
    }
    // Runs frames holding the bindings until done says so or the limit is
    // reached; the number of frames run.
    template <class Done>
    int run_until(unsigned bindings, int limit, Done done)
    {
        held_bindings = bindings;
        int n = 0;
        while (n < limit && !done()) {
            // the stage's enemies fire at the robot: hits land, but it is
            // mended before each frame so no robot of the party goes down
            for (int r : {0, 5, 8}) run.robot_hp[r] = robot_max_hp[r];
            EXPECT_FALSE(run_stage_frame()) << "the stage ended on frame " << n;
            ++n;
        }
        return n;
    }
    int energy() const { return player.robot_energy[run.current_robot]; }
};

}  // namespace

TEST_F(RobotOnStage, FliesUntilTheEnergyIsGoneComesDownRegainsItAndChangesRobots)
{
    // the opening, while the stage's start event holds the robot
    EXPECT_LT(run_until(0, 400, [] { return scripted_input == 1; }), 10);
    EXPECT_LT(run_until(0, 400, [] { return scripted_input == 0; }), 400);
    ASSERT_EQ(run.current_robot, 0);
    ASSERT_EQ(energy(), robot0_max_energy);
    ASSERT_EQ(player.air_state, 0);

    // UP on the ground jumps; the boost only draws from the 28th frame in
    // the air, then exactly 24 a frame until nothing is left
    int before_drain = run_until(bit(BIND_UP), 60, [&] { return energy() < robot0_max_energy; });
    EXPECT_GT(player.air_state, 0);
    EXPECT_GE(before_drain, 28);
    EXPECT_EQ(energy(), robot0_max_energy - energy_step);
    int drained = 1;
    while (energy() > 0 && drained < frames_to_empty + 5) {
        int e = energy();
        run_until(bit(BIND_UP), 1, [] { return false; });
        ASSERT_EQ(energy(), e - energy_step < 0 ? 0 : e - energy_step) << "after " << drained << " frames of drain";
        ++drained;
    }
    EXPECT_EQ(drained, frames_to_empty);
    EXPECT_DOUBLE_EQ(robot_speed(), 0.96);   // out of energy: the slow speed, still flying
    EXPECT_GT(player.air_state, 0);
    // the warning rises by 32 a frame to its cap of 255
    run_until(bit(BIND_UP), 7, [] { return false; });
    EXPECT_EQ(energy_alarm_level, 255);

    // no regain in the air; DOWN brings the robot to the ground
    int landed_after = run_until(bit(BIND_DOWN), 3000, [] { return player.air_state == 0; });
    ASSERT_LT(landed_after, 3000);
    EXPECT_EQ(energy(), energy_step);   // the landing frame already regains

    // the ground gives 24 a frame back; the frame it is full flashes 32,
    // counted down once in that same frame
    int refill = 1 + run_until(0, 1000, [&] { return energy() == robot0_max_energy; });
    EXPECT_EQ(refill, frames_to_empty);
    EXPECT_EQ(player.energy_full_flash, 31);
    run_until(0, 40, [] { return false; });
    EXPECT_EQ(energy_alarm_level, 0);

    // CHANGE RIGHT held 48 frames calls the carrier (the press frame counts
    // two; the keys reach the game one frame after the hands set them, as
    // the kit reads them at the present); 14 frames later the next robot of
    // the party is in, with its own full energy
    int held = run_until(bit(BIND_CHANGE_RIGHT), 100, [] { return player.switching != 0; });
    EXPECT_EQ(held, 1 + 48);
    run_until(0, 13, [] { return false; });
    EXPECT_EQ(run.current_robot, 0);
    run_until(0, 1, [] { return false; });
    EXPECT_EQ(run.current_robot, 5);
    EXPECT_EQ(run.party_slot, 1);
    EXPECT_EQ(energy(), robot_max_energy[5]);
    run_until(0, 60, [] { return player.switching == 0; });
    EXPECT_EQ(player.switching, 0);

    // and CHANGE LEFT walks back to robot 0, whose energy stayed full
    held = run_until(bit(BIND_CHANGE_LEFT), 100, [] { return player.switching != 0; });
    EXPECT_EQ(held, 1 + 48);
    run_until(0, 14, [] { return false; });
    EXPECT_EQ(run.current_robot, 0);
    EXPECT_EQ(run.party_slot, 0);
    EXPECT_EQ(energy(), robot0_max_energy);
    EXPECT_EQ(run.switch_count, 2);
}
