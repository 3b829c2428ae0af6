// One robot's life on a generated stage through the real frame loop, with
// the keys held as a player holds them: it flies on its boost energy until
// the energy is gone, comes down, regains it on the ground, and changes to
// the next party robot and back through the carriers. And a whole party's
// life: it walks, jumps, boosts until empty, turns, changes past a lost
// robot, picks up each item, and walks into the stage's enemies until each
// robot is destroyed and replaced, and the run is over.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "flow/main_routine.h"
#include "flow/stage_steps.h"
#include "core/settings/input.h"
#include "core/settings/options.h"
#include "core/world/aux_object.h"
#include "core/world/enemy.h"
#include "core/world/player_shots.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "platform/testing/test_hooks.h"
#include "player/items/aux_objects.h"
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
        ASSERT_TRUE(open_stage());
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

namespace {

// Toward the nearest live enemy, on foot, flying over what stops the walk;
// never firing.
struct EnemySeeker {
    double last_x = 0;
    int still = 0, climbing = 0;
} seeker;

unsigned walk_into_the_nearest_enemy()
{
    const Enemy* nearest = nullptr;
    for (const Enemy& e : enemy_table) {
        if (e.state != enemy_live || e.hp <= 0) continue;
        if (!nearest || std::fabs(e.x - player.player_x) < std::fabs(nearest->x - player.player_x)) nearest = &e;
    }
    unsigned held = 0;
    if (nearest) held |= bit(nearest->x < player.player_x ? BIND_LEFT : BIND_RIGHT);
    seeker.still = std::fabs(player.player_x - seeker.last_x) < 0.5 ? seeker.still + 1 : 0;
    seeker.last_x = player.player_x;
    if (seeker.still > 40) {
        seeker.climbing = 30;
        seeker.still = 0;
    }
    if (seeker.climbing > 0) {
        --seeker.climbing;
        held |= bit(BIND_UP);
    }
    return held;
}

// A party robot's life through the stage's own enemies: the robots it is
// not yet meant to lose are mended before each frame, the others are not.
class RobotLifeOnStage : public RobotOnStage {
protected:
    // Runs frames holding the bindings (or those `hands` picks each frame)
    // until done says so, the stage ends or the limit is reached; the number
    // of frames run.
    template <class Done>
    int play(unsigned bindings, int limit, Done done, unsigned (*hands)() = nullptr)
    {
        held_bindings = bindings;
        int n = 0;
        while (n < limit && !ended && !done()) {
            if (hands) held_bindings = hands();
            if (mend)
                for (int r : {0, 5, 8})
                    if (run.robot_hp[r] > 0) run.robot_hp[r] = robot_max_hp[r];
            ended = run_stage_frame();
            ++n;
        }
        return n;
    }
    void SetUp() override
    {
        RobotOnStage::SetUp();
        seeker = EnemySeeker{};
    }
    bool mend = true;
    bool ended = false;
};

}  // namespace

TEST_F(RobotLifeOnStage, WalksJumpsBoostsTurnsChangesPicksUpIsDestroyedReplacedAndRunsOut)
{
    EXPECT_LT(play(0, 400, [] { return scripted_input == 1; }), 10);
    EXPECT_LT(play(0, 400, [] { return scripted_input == 0; }), 400);
    ASSERT_EQ(run.current_robot, 0);
    ASSERT_EQ(player.air_state, 0);
    const double speed0 = robot_base_speed[0];   // no speed upgrade: the base speed

    // walk: a quarter of the speed a frame on the ground, up to the speed;
    // the key reaches the game on the second frame, so 11 frames move it
    // 0.25 + 0.5 + 0.75 + 8 x 1 speeds
    double x0 = player.player_x;
    play(bit(BIND_RIGHT), 12, [] { return false; });
    EXPECT_EQ(player.air_state, 0);
    EXPECT_EQ(player.player_vx, speed0);
    EXPECT_NEAR(player.player_x, x0 + 9.5 * speed0, 1e-9);

    // jump: vy -1.6, then in the same frame an eighth of the speed toward
    // the rise target -speed
    EXPECT_EQ(play(bit(BIND_UP), 5, [] { return player.air_state != 0; }), 2);
    EXPECT_EQ(player.air_state, 1);
    EXPECT_DOUBLE_EQ(player.player_vy, -1.6 - speed0 * 0.125);
    // boost until empty: ten frames' worth left; the boost step reads the air
    // time before the frame adds to it, so it sees 28 on the 28th frame after
    // the jump's
    player.robot_energy[0] = 10 * energy_step;
    int before_drain = play(bit(BIND_UP), 60, [&] { return energy() < 10 * energy_step; });
    EXPECT_EQ(before_drain, 28);
    EXPECT_EQ(play(bit(BIND_UP), 20, [&] { return energy() == 0; }), 9);
    EXPECT_DOUBLE_EQ(robot_speed(), 0.96);
    EXPECT_LT(play(bit(BIND_DOWN), 3000, [] { return player.air_state == 0; }), 3000);

    // turn: the aim flips at once, the body swings 32 a frame (255 -> 223 in
    // the turn frame, 0 seven frames later); a second press while it swings
    // is ignored
    EXPECT_EQ(play(bit(BIND_TURN), 5, [] { return player.facing_angle == 512; }), 2);
    EXPECT_EQ(player.body_facing, 223);
    play(0, 1, [] { return false; });
    play(bit(BIND_TURN), 2, [] { return false; });
    play(0, 4, [] { return false; });
    EXPECT_EQ(player.body_facing, 0);
    EXPECT_EQ(player.facing_angle, 512);
    EXPECT_EQ(run.turn_count, 1);

    // change right with robot 5 lost earlier: the swap passes it by and
    // brings robot 8, whose feet stay where robot 0's were (bottom 12, not 15)
    run.robot_hp[5] = 0;
    run.robots_remaining = 2;
    play(0, 100, [] { return player.air_state == 0; });
    EXPECT_EQ(play(bit(BIND_CHANGE_RIGHT), 100, [] { return player.switching != 0; }), 1 + 48);
    double feet = player.player_y + 15;
    play(0, 13, [] { return false; });
    EXPECT_EQ(run.current_robot, 0);
    play(0, 1, [] { return false; });
    EXPECT_EQ(run.current_robot, 8);
    EXPECT_EQ(run.party_slot, 2);
    EXPECT_EQ(player.player_y + 12, feet);
    EXPECT_EQ(energy(), robot_max_energy[8]);
    play(0, 60, [] { return player.switching == 0; });
    EXPECT_EQ(run.switch_count, 1);

    // each item kind, lying in its path as it walks left: 16, 32, 48 and 64
    // pixels ahead, dropped from its height onto the ground
    struct Item {
        int kind;
        short slot;
    };
    Item items[] = {{AUX_OMEGA_CHARGE, -1}, {AUX_REPAIR, -1}, {AUX_ENERGY, -1}, {AUX_ENERGY_FIELD, -1}};
    for (int i = 0; i < 4; ++i)
        items[i].slot = spawn_aux_object(static_cast<short>(items[i].kind), 1, player.player_x - 16 * (i + 1), player.player_y);
    // robot 8: 3 charges a level up to 10, 103 hit points, 11369 energy
    mend = false;
    run.omega_charges[8][0] = 0;
    run.robot_hp[8] = 50;
    player.robot_energy[8] = 1000;
    for (Item& item : items) {
        SCOPED_TRACE(item.kind);
        int n = play(bit(BIND_LEFT), 120, [&] { return aux_objects[item.slot].state == 0; });
        ASSERT_LT(n, 120);
        switch (item.kind) {
        case AUX_OMEGA_CHARGE: EXPECT_EQ(run.omega_charges[8][0], 3); break;
        case AUX_REPAIR: EXPECT_EQ(run.robot_hp[8], 50 + 43); break;
        case AUX_ENERGY:
            EXPECT_EQ(energy(), robot_max_energy[8]);
            player.robot_energy[8] = 1000;
            break;
        case AUX_ENERGY_FIELD: {
            EXPECT_EQ(player.energy_field_timer, 192);
            EXPECT_EQ(energy(), robot_max_energy[8]);
            int fields = 0;
            for (int s = 0; s < PLAYER_SHOT_CAPACITY; ++s)
                fields += player_shots.state[s] != 0 && player_shots.kind[s] == shot_energy_field;
            EXPECT_EQ(fields, 1);
            break;
        }
        default: break;
        }
    }
    EXPECT_EQ(player.item_picked, 1);

    // into the stage's enemies without firing, until robot 8 is destroyed:
    // one robot fewer, a wreck that lies on the ground and explodes; 64
    // frames after the explosion the arrival brings the next living robot,
    // robot 0 (slot 2 wraps to 0), 14 frames later, behind its 32-frame field
    int n = play(0, 5000, [] { return player.destroyed_timer != 0; }, walk_into_the_nearest_enemy);
    ASSERT_LT(n, 5000);
    EXPECT_EQ(run.robot_hp[8], 0);
    EXPECT_EQ(run.robots_remaining, 1);
    EXPECT_EQ(pilot_expression, 12);
    EXPECT_GE(player.wreck_timer, 0);
    play(0, 1000, [] { return player.body_facing == 256; });
    EXPECT_EQ(play(0, 100, [] { return player.switching != 0; }), 64);
    EXPECT_EQ(player.player_x, player.respawn_point[0]);
    play(0, 13, [] { return false; });
    EXPECT_EQ(run.current_robot, 8);
    play(0, 1, [] { return false; });
    EXPECT_EQ(run.current_robot, 0);
    EXPECT_EQ(run.party_slot, 0);
    EXPECT_EQ(player.arrival_field_timer, 32);
    EXPECT_EQ(run.robots_remaining, 1);
    play(0, 60, [] { return player.switching == 0; });

    // the last robot goes the same way; with nobody left the stage ends in
    // game over 64 frames after its wreck explodes, and no robot comes
    n = play(0, 5000, [] { return player.destroyed_timer != 0; }, walk_into_the_nearest_enemy);
    ASSERT_LT(n, 5000);
    EXPECT_EQ(run.robot_hp[0], 0);
    EXPECT_EQ(run.robots_remaining, 0);
    play(0, 1000, [] { return player.body_facing == 256; });
    EXPECT_EQ(play(0, 100, [] { return leave_stage != 0; }), 64);
    EXPECT_EQ(stage_exit_reason, 1);
    EXPECT_EQ(player.switching, 0);
    EXPECT_EQ(run.current_robot, 0);
    EXPECT_TRUE(ended);
}
