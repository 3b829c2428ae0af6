// Every explosion preset particle by particle and bullet by bullet: the
// presets share one make-up (ring A, ring B with its sparks, the core, the
// fragments, the debris bullets, the sound) and differ only in the numbers
// of each step, so one walker over the make-up table gives what each preset
// spawns from the runtime's rand, draw by draw.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/effects/effect.h"
#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/settings/options.h"
#include "core/sound/sound_effects.h"
#include "core/world/enemy_bullet.h"
#include "platform/kit_sys.h"
#include "support/runtime_rand.h"
#include "support/world_fixture.h"

namespace {

// d = (flip ? modulus - r % modulus : r % modulus) / divisor + base
struct DistanceMakeup {
    int modulus;
    bool flip;
    int divisor;
    int base;
    // Takes exactly one draw; d_huge maps r % 8 (0 to 7) to 16 to 19, while d_small flips its
    // draw, so r % 5 of 0 gives 5 / 2 + 1 = 3 and of 4 gives 1.
    int of(RuntimeRand& r) const
    {
        int v = r.next() % modulus;
        return (flip ? modulus - v : v) / divisor + base;
    }
};

// One ring of count particles, all of the same kind; a kind of 100 or more is expected to be
// stored as kind % 100 with decelerating set.
struct RingMakeup {
    int count;
    int kind;
    DistanceMakeup distance;
};

// The debris bullets' aims (768 straight up).
enum Aim { u1, u2, u3, u4, u5, u6 };

// Each aim takes one draw and keeps its range around 768: u1 gives 592 to 624, u2 880 to 912, u3
// 704 to 832, u4 656 to 688, u5 816 to 848, u6 752 to 784.
int aim_of(Aim aim, RuntimeRand& r)
{
    switch (aim) {
    case u1: return 624 - r.next() % 33;
    case u2: return r.next() % 33 + 880;
    case u3: return r.next() % 129 + 704;
    case u4: return 688 - r.next() % 33;
    case u5: return r.next() % 33 + 816;
    case u6: return r.next() % 33 + 752;
    }
    return -1;
}

// One expected debris bullet; by_layer says whether the preset's layer is added to parameter in
// the bullet's param.
struct Debris {
    int parameter;   // plus the layer when by_layer
    bool by_layer;
    double speed;
    Aim aim;
};

// One preset's expected output, with its fields in the order their draws are replayed: ring A,
// then ring B with optional sparks, the core, the fragments, the debris aims, and the sound slot
// requested.
struct Makeup {
    const char* name;
    std::function<void(short layer, double x, double y)> explode;
    short layer;          // the layer the particles go to
    RingMakeup ring_a, ring_b;
    // A ring particle's speed is (r % speed_range + speed_base) divided by 10 for ring A and by 20
    // for ring B; a spark always divides by 20.
    int speed_range, speed_base;
    char spark_after;     // 'A', 'B' or 0: after each particle of that ring
    int spark_kind;
    double spark_scale;
    int core_kind;
    bool core_turned;
    // fragment_kind + (r % fragment_kinds) picks each fragment's kind, and fragment_offsets is the
    // width of the square of positions around the centre.
    int fragments, fragment_kind, fragment_kinds, fragment_offsets;
    double fragment_speed;
    std::vector<Debris> debris;
    int sound;            // -1 none
};

// d_robot uses divisor 1 for 0 to 13 px, while d_robot_inner halves the same draw to 0 to 6 px.
const DistanceMakeup d_huge{8, false, 2, 16}, d_large{6, false, 2, 12}, d_big{7, false, 2, 14},
    d_medium{4, false, 2, 8}, d_small{5, true, 2, 1}, d_robot{14, false, 1, 0}, d_robot_inner{14, false, 2, 0};

// Three bullets sharing one parameter and speed, aimed u1, u2, u3 in that order.
std::vector<Debris> fan(int parameter, bool by_layer, double speed)
{
    return {{parameter, by_layer, speed, u1}, {parameter, by_layer, speed, u2}, {parameter, by_layer, speed, u3}};
}

// Concatenation keeps the order, and the expected bullet i is compared with enemy_bullet_table[i].
std::vector<Debris> joined(std::vector<std::vector<Debris>> parts)
{
    std::vector<Debris> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The bare variants pass zeros for the extra flags and expect the same particles without fragments
// or debris; big 2 and robot ignore the layer argument, so their debris never adds it, and robot
// has no sparks and requests no sound.
std::vector<Makeup> makeups()
{
    std::vector<Makeup> m;
    m.push_back({"huge", [](short l, double x, double y) { explode_huge(l, x, y); }, 2, {6, 101, d_huge},
                 {4, 101, d_huge}, 20, 40, 'B', 109, 1.0, 0, false, 10, 105, 3, 41, 1.0,
                 joined({fan(180, true, 3.0), fan(190, true, 2.725), fan(200, true, 2.25)}), 54});
    m.push_back({"large", [](short l, double x, double y) { explode_large(l, x, y); }, 0, {6, 102, d_large},
                 {3, 101, d_large}, 15, 30, 'B', 109, 0.9, 1, true, 8, 105, 3, 41, 0.8,
                 joined({fan(190, true, 2.725), fan(200, true, 2.25)}), 55});
    m.push_back({"big", [](short l, double x, double y) { explode_big(l, x, y, 1, 1); }, 2, {6, 103, d_big},
                 {3, 102, d_big}, 12, 24, 'B', 109, 0.8, 1, true, 8, 106, 2, 31, 0.75,
                 joined({{{190, true, 2.725, u4}, {190, true, 2.725, u5}}, fan(200, true, 2.25)}), 55});
    m.push_back({"big bare", [](short l, double x, double y) { explode_big(l, x, y, 0, 0); }, 1, {6, 103, d_big},
                 {3, 102, d_big}, 12, 24, 'B', 109, 0.8, 1, true, 0, 0, 1, 1, 0.0, {}, 55});
    m.push_back({"medium", [](short l, double x, double y) { explode_medium(l, x, y, 1, 1); }, 2,
                 {3, 103, d_medium}, {2, 102, d_medium}, 9, 18, 'A', 109, 0.7, 2, true, 6, 106, 2, 31, 0.7,
                 fan(200, true, 2.25), 56});
    m.push_back({"medium bare", [](short l, double x, double y) { explode_medium(l, x, y, 0, 0); }, 0,
                 {3, 103, d_medium}, {2, 102, d_medium}, 9, 18, 'A', 109, 0.7, 2, true, 0, 0, 1, 1, 0.0, {}, 56});
    m.push_back({"small", [](short l, double x, double y) { explode_small(l, x, y); }, 2, {3, 103, d_small},
                 {2, 103, d_small}, 8, 16, 'B', 109, 0.5, 3, true, 0, 0, 1, 1, 0.0, {}, 56});
    m.push_back({"huge 2", [](short l, double x, double y) { explode_huge_std2(l, x, y, 1); }, 2,
                 {6, 111, d_huge}, {4, 111, d_huge}, 20, 40, 'B', 121, 1.0, 10, false, 0, 0, 1, 1, 0.0,
                 joined({fan(120, true, 3.0), fan(120, true, 2.725), fan(150, true, 2.25)}), 54});
    m.push_back({"huge 2 bare", [](short l, double x, double y) { explode_huge_std2(l, x, y, 0); }, 0,
                 {6, 111, d_huge}, {4, 111, d_huge}, 20, 40, 'B', 121, 1.0, 10, false, 0, 0, 1, 1, 0.0, {}, 54});
    m.push_back({"large 2", [](short l, double x, double y) { explode_large_std2(l, x, y); }, 2,
                 {6, 112, d_large}, {3, 111, d_large}, 15, 30, 'B', 121, 0.9, 11, true, 0, 0, 1, 1, 0.0,
                 joined({fan(120, true, 2.725), fan(150, true, 2.25)}), 55});
    m.push_back({"big 2", [](short, double x, double y) { explode_big_std2(x, y, 1); }, 1, {6, 112, d_big},
                 {3, 112, d_big}, 12, 24, 'B', 121, 0.8, 11, true, 0, 0, 1, 1, 0.0,
                 joined({{{121, false, 2.725, u4}, {121, false, 2.725, u5}}, fan(151, false, 2.25)}), 55});
    m.push_back({"big 2 bare", [](short, double x, double y) { explode_big_std2(x, y, 0); }, 1, {6, 112, d_big},
                 {3, 112, d_big}, 12, 24, 'B', 121, 0.8, 11, true, 0, 0, 1, 1, 0.0, {}, 55});
    m.push_back({"medium 2", [](short l, double x, double y) { explode_medium_std2(l, x, y, 1); }, 2,
                 {3, 112, d_medium}, {2, 112, d_medium}, 9, 18, 'A', 121, 0.7, 12, true, 0, 0, 1, 1, 0.0,
                 fan(150, true, 2.25), 56});
    m.push_back({"medium 2 bare", [](short l, double x, double y) { explode_medium_std2(l, x, y, 0); }, 0,
                 {3, 112, d_medium}, {2, 112, d_medium}, 9, 18, 'A', 121, 0.7, 12, true, 0, 0, 1, 1, 0.0, {}, 56});
    m.push_back({"small 2", [](short l, double x, double y) { explode_small_std2(l, x, y); }, 2,
                 {3, 115, d_small}, {2, 115, d_small}, 8, 16, 'B', 115, 0.5, 15, true, 0, 0, 1, 1, 0.0, {}, 56});
    m.push_back({"robot", [](short, double x, double y) { explode_player_robot(0, x, y); }, 1, {6, 103, d_robot},
                 {3, 102, d_robot_inner}, 24, 48, 0, 0, 0.0, 1, true, 8, 106, 2, 41, 1.0,
                 {{31, false, 6.0, u1}, {31, false, 6.0, u4}, {31, false, 6.0, u6}, {31, false, 6.0, u5},
                  {31, false, 6.0, u2}},
                 -1});
    return m;
}

// The fields one effect slot is expected to hold after the preset runs.
struct Particle {
    int kind;
    short picture_angle;
    short direction;
    double x, y;
    double speed;
    double scale;
};

constexpr double cx = 200, cy = 100;

// se_volume is set and every sound slot's request and cooldown are cleared, so a preset's single
// request shows up as a 1 in se_request.
class ExplosionMakeup : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        se_volume = 50;
        for (int slot = 0; slot < se_slot_count; ++slot) {
            se_request[slot] = 0;
            se_cooldown[slot] = 0;
            // a slot whose file failed to load still takes requests
            se_handle[slot] = -1;
        }
    }
    void TearDown() override
    {
        // Resets the handles from the -1 set in SetUp to 0.
        for (int& handle : se_handle) handle = 0;
    }
};

TEST_F(ExplosionMakeup, EachPresetSpawnsWhatItsMakeUpGivesDrawByDraw)
{
    for (const Makeup& m : makeups()) {
        // Two seeds, so a make-up that matched one draw sequence only by chance still fails on the
        // other.
        for (uint32_t seed : {7u, 20261214u}) {
            SCOPED_TRACE(std::string(m.name) + " seed " + std::to_string(seed));
            reset_stage_objects();
            for (uint8_t& r : se_request) r = 0;
            for (short& c : se_cooldown) c = 0;
            // The runtime's rand and the test's RuntimeRand start from the same state, so
            // replaying the draws below predicts the preset's values one by one.
            sys_set_rand_state(seed);
            RuntimeRand r{seed};
            std::vector<Particle> want;
            // Per particle the draw order is distance, angle, speed, picture angle, then, if
            // sparks are on, spark speed; the spark sits at half the distance along the same
            // angle, which is also its picture angle and direction.
            auto ring = [&](const RingMakeup& ring, double divisor, bool sparks) {
                for (int i = 0; i < ring.count; ++i) {
                    int d = ring.distance.of(r);
                    int a = r.next() % 1024;
                    double s = (r.next() % m.speed_range + m.speed_base) / divisor;
                    short p = static_cast<short>(r.next() % 1024);
                    want.push_back({ring.kind, p, static_cast<short>(a), cx + cos_table[a] * d,
                                    cy + sin_table[a] * d, s, 1.0});
                    if (!sparks) continue;
                    double spark_speed = (r.next() % m.speed_range + m.speed_base) / 20.0;
                    want.push_back({m.spark_kind, static_cast<short>(a), static_cast<short>(a),
                                    cx + cos_table[a] * d * 0.5, cy + sin_table[a] * d * 0.5, spark_speed,
                                    m.spark_scale});
                }
            };
            ring(m.ring_a, 10.0, m.spark_after == 'A');
            ring(m.ring_b, 20.0, m.spark_after == 'B');
            // An unturned core takes no draw and keeps angle 0.
            short core_angle = m.core_turned ? static_cast<short>(r.next() % 1024) : 0;
            want.push_back({m.core_kind, core_angle, 0, cx, cy, 0.0, 1.0});
            // Offsets are centred: with 41, r % 41 - 20 spans -20 to 20, and with 31, -15 to 15.
            int half = m.fragment_offsets / 2;
            for (int i = 0; i < m.fragments; ++i) {
                int k = r.next() % m.fragment_kinds;
                short p = static_cast<short>(r.next() % 1024);
                // Fragment directions run from 640 to 896, within 128 of straight up.
                short a = static_cast<short>(r.next() % 257 + 640);
                int ox = r.next() % m.fragment_offsets - half;
                int oy = r.next() % m.fragment_offsets - half;
                // (r % 32 + 64) * 0.0625 spans 4.0 to 5.9375 before the preset's factor, e.g. 3.2
                // to 4.75 for large's 0.8.
                double s = (r.next() % 32 + 64) * 0.0625 * m.fragment_speed;
                want.push_back({m.fragment_kind + k, p, a, cx + ox, cy + oy, s, 1.0});
            }
            std::vector<int> aims;
            // Debris aims are drawn only after every particle, in the order the bullets are
            // listed.
            for (const Debris& d : m.debris) aims.push_back(aim_of(d.aim, r));

            m.explode(m.layer, cx, cy);

            // If the preset took one draw more or fewer than the model, the two sequences are out
            // of step and this next draw differs.
            EXPECT_EQ(sys_rand(), r.next()) << "draws taken";
            // Expected particles are contiguous from the first slot of the preset's layer.
            int slot = effect_layer_start[m.layer];
            for (size_t i = 0; i < want.size(); ++i, ++slot) {
                SCOPED_TRACE(i);
                const Effect& e = effect_table[slot];
                const Particle& w = want[i];
                EXPECT_NE(e.state, 0);
                EXPECT_EQ(e.kind, w.kind % 100);
                EXPECT_EQ(e.decelerating, w.kind >= 100 ? 1 : 0);
                // Only kind 121 starts at frame 4; every other kind is expected to start at frame
                // 0.
                EXPECT_EQ(e.frame, w.kind == 121 ? 4 : 0);
                EXPECT_EQ(e.picture_angle, w.picture_angle);
                EXPECT_EQ(e.direction, w.direction);
                EXPECT_DOUBLE_EQ(e.x, w.x);
                EXPECT_DOUBLE_EQ(e.y, w.y);
                EXPECT_DOUBLE_EQ(e.speed, w.speed);
                EXPECT_DOUBLE_EQ(e.scale, w.scale);
            }
            // The slot just past the last expected particle must still be free, so the preset
            // spawned nothing extra.
            EXPECT_EQ(effect_table[slot].state, 0) << "no particle past the make-up";
            for (size_t i = 0; i < m.debris.size(); ++i) {
                SCOPED_TRACE("bullet " + std::to_string(i));
                // Debris bullets are expected from slot 0 of the enemy bullet table, since
                // reset_stage_objects leaves it empty.
                const EnemyBullet& b = enemy_bullet_table[i];
                const Debris& d = m.debris[i];
                EXPECT_NE(b.state, 0);
                EXPECT_EQ(b.kind, 15);
                EXPECT_EQ(b.param, d.parameter + (d.by_layer ? m.layer : 0));
                EXPECT_DOUBLE_EQ(b.spawn_speed, d.speed);
                EXPECT_DOUBLE_EQ(b.speed, d.speed);   // its own speed, not scaled by the balance
                EXPECT_EQ(b.angle, aims[i]);
                EXPECT_DOUBLE_EQ(b.x, cx);
                EXPECT_DOUBLE_EQ(b.y, cy);
            }
            EXPECT_EQ(enemy_bullet_table[m.debris.size()].state, 0) << "no bullet past the make-up";
            // Exactly one sound slot is requested, or none when sound is -1.
            for (int s = 0; s < se_slot_count; ++s)
                EXPECT_EQ(se_request[s], s == m.sound ? 1 : 0) << "sound slot " << s;
        }
    }
}

// Only final 1 adds a request on sound slot 16 and a kind-32 blast at the start of layer 2; 0 and
// 2 add neither, and the robot's own particles go to layer 1, so the blast's slot is otherwise
// empty.
TEST_F(ExplosionMakeup, TheFinalRobotExplosionAddsTheRobotSoundAndTheBigBlastInFront)
{
    for (uint8_t final : {uint8_t{0}, uint8_t{1}, uint8_t{2}}) {
        SCOPED_TRACE(final);
        reset_stage_objects();
        for (uint8_t& r : se_request) r = 0;
        for (short& c : se_cooldown) c = 0;
        explode_player_robot(final, cx, cy);
        int requested = 0;
        for (int s = 0; s < se_slot_count; ++s) requested += se_request[s];
        EXPECT_EQ(requested, final == 1 ? 1 : 0);
        EXPECT_EQ(se_request[16], final == 1 ? 1 : 0);
        const Effect& blast = effect_table[effect_layer_start[2]];
        EXPECT_EQ(blast.state != 0, final == 1);
        if (final != 1) continue;
        EXPECT_EQ(blast.kind, 32);
        EXPECT_EQ(blast.picture_angle, 0);
        EXPECT_EQ(blast.direction, 0);
        EXPECT_DOUBLE_EQ(blast.x, cx);
        EXPECT_DOUBLE_EQ(blast.y, cy);
        EXPECT_DOUBLE_EQ(blast.speed, 0.0);
        EXPECT_DOUBLE_EQ(blast.scale, 1.0);
        // The blast is the only particle on layer 2.
        EXPECT_EQ(effect_table[effect_layer_start[2] + 1].state, 0);
    }
}

}  // namespace
