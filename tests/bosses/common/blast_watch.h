#pragma once

// What a blast leaves behind, told apart by its preset and its effect layer:
// the particles it adds to each layer, its one core (the only particle of a
// preset spawned without deceleration, so its kind is the preset's own) and
// its debris bullets (enemy bullet kind 15), whose parameters end in the
// layer's digit. A watch notes the live records when it is made; what
// appears after that is the blast.
#include <gtest/gtest.h>

#include <vector>

#include "core/effects/effect.h"
#include "core/world/enemy_bullet.h"

// One preset as the explosion routines make it with the given flags:
// ring A + ring B + sparks + core (+ fragments) particles, the core's kind,
// and the debris bullets thrown.
struct BlastShape {
    const char* name;
    int particles;
    int core_kind;
    int debris;
};

inline constexpr BlastShape huge_blast = {"huge", 6 + 4 + 4 + 1 + 10, 0, 9};
inline constexpr BlastShape large_blast = {"large", 6 + 3 + 3 + 1 + 8, 1, 6};
inline constexpr BlastShape big_fragments_blast = {"big with fragments", 6 + 3 + 3 + 1 + 8, 1, 0};
inline constexpr BlastShape big_plain_blast = {"big, no fragments or debris", 6 + 3 + 3 + 1, 1, 0};
inline constexpr BlastShape medium_plain_blast = {"medium, no fragments or debris", 3 + 3 + 2 + 1, 2, 0};
inline constexpr BlastShape medium_full_blast = {"medium, fragments and debris", 3 + 3 + 2 + 1 + 6, 2, 3};
inline constexpr BlastShape small_blast = {"small", 3 + 2 + 2 + 1, 3, 0};
inline constexpr BlastShape huge_std2_debris_blast = {"huge (second set) with debris", 6 + 4 + 4 + 1, 10, 9};
inline constexpr BlastShape large_std2_blast = {"large (second set)", 6 + 3 + 3 + 1, 11, 6};
inline constexpr BlastShape medium_std2_debris_blast = {"medium (second set) with debris", 3 + 3 + 2 + 1, 12, 3};
inline constexpr BlastShape medium_std2_plain_blast = {"medium (second set), no debris", 3 + 3 + 2 + 1, 12, 0};
inline constexpr BlastShape small_std2_blast = {"small (second set)", 3 + 2 + 2 + 1, 15, 0};

struct BlastSeen {
    int particles[effect_layer_count] = {};
    std::vector<int> cores[effect_layer_count];   // kinds of the undecelerated particles
    std::vector<int> debris_params;
};

class BlastWatch {
public:
    BlastWatch()
    {
        for (int s = 0; s < effect_capacity; ++s) effect_live_[s] = effect_table[s].state != 0;
        for (int s = 0; s < enemy_bullet_capacity; ++s) bullet_live_[s] = enemy_bullet_table[s].state != 0;
    }

    BlastSeen seen() const
    {
        BlastSeen b;
        for (int layer = 0; layer < effect_layer_count; ++layer)
            for (int s = effect_layer_start[layer]; s < effect_layer_end[layer]; ++s) {
                const Effect& f = effect_table[s];
                if (f.state == 0 || effect_live_[s]) continue;
                ++b.particles[layer];
                if (!f.decelerating) b.cores[layer].push_back(f.kind);
            }
        for (int s = 0; s < enemy_bullet_capacity; ++s) {
            const EnemyBullet& d = enemy_bullet_table[s];
            if (d.state != 0 && !bullet_live_[s] && d.kind == 15) b.debris_params.push_back(d.param);
        }
        return b;
    }

private:
    bool effect_live_[effect_capacity];
    bool bullet_live_[enemy_bullet_capacity];
};

// Exactly one blast of the shape in the layer since the watch was made.
inline void expect_one_blast(const BlastWatch& watch, int layer, const BlastShape& shape)
{
    SCOPED_TRACE(::testing::Message() << "a " << shape.name << " blast in layer " << layer);
    BlastSeen b = watch.seen();
    for (int l = 0; l < effect_layer_count; ++l) {
        EXPECT_EQ(b.particles[l], l == layer ? shape.particles : 0) << "particles in layer " << l;
        if (l != layer) continue;
        ASSERT_EQ(b.cores[l].size(), 1u) << "one core";
        EXPECT_EQ(b.cores[l][0], shape.core_kind) << "the core's kind";
    }
    EXPECT_EQ(b.debris_params.size(), static_cast<size_t>(shape.debris)) << "debris bullets";
    for (int p : b.debris_params) EXPECT_EQ(p % 10, layer) << "debris parameter " << p;
}

// Exactly one blast core (an undecelerated live particle) in the layer, at the point.
inline void expect_one_core_at(int layer, double x, double y)
{
    int cores = 0;
    for (int s = effect_layer_start[layer]; s < effect_layer_end[layer]; ++s) {
        const Effect& f = effect_table[s];
        if (f.state == 0 || f.decelerating) continue;
        ++cores;
        EXPECT_EQ(f.x, x);
        EXPECT_EQ(f.y, y);
    }
    EXPECT_EQ(cores, 1);
}

// The bosses' death flash: kind 4 on layer 1 at the point, standing still,
// square to the view, at its own size. Returns how many there are.
inline int count_death_flashes(double x, double y)
{
    int flashes = 0;
    for (int s = effect_layer_start[1]; s < effect_layer_end[1]; ++s) {
        const Effect& f = effect_table[s];
        if (f.state == 0 || f.kind != 4 || f.x != x || f.y != y) continue;
        ++flashes;
        EXPECT_EQ(f.picture_angle, 0);
        EXPECT_EQ(f.direction, 0);
        EXPECT_EQ(f.speed, 0);
        EXPECT_EQ(f.scale, 1.0);
    }
    return flashes;
}
