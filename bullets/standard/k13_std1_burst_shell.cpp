// Kind 13 of the first set: flies, slows down and bursts into plain shots,
// more of them on the harder difficulties.
#include "bullets/bullet_kinds.h"
#include "core/world/scene_state.h"
#include "core/world/score.h"

namespace {

constexpr double braking_distance = 48;
constexpr double burst_view_margin = 256;

struct BurstShot {
    double speed;
    short angle;
};
// Speed and angle of each plain shot in the burst: three on easy, four on normal, five on hard.
constexpr BurstShot easy_burst[] = {{3.2, 0}, {0.0, 768}, {3.2, 512}};
constexpr BurstShot normal_burst[] = {{3.3, 0}, {1.1, 0}, {1.1, 512}, {3.3, 512}};
constexpr BurstShot hard_burst[] = {{3.2, 0}, {1.6, 0}, {0.0, 768}, {1.6, 512}, {3.2, 512}};

template <int N>
void burst(const EnemyBullet& b, const BurstShot (&shots)[N])
{
    for (const BurstShot& s : shots)
        spawn_enemy_bullet(bullet_kind_plain, 1, 0, 0, 0, b.x, b.y, s.speed, s.angle, burst_view_margin, 0);
}

}  // namespace

void update_bullet_k13_std1(EnemyBullet& b)
{
    // The new branch sets the flying state itself and falls through, so the shell moves on its
    // very first frame.
    if (b.state == bullet_new) {
        b.state = bullet_flying;
        start_bullet(b, se_enemy_shot_2, 12, b.cull_margin, damage_of_class(6));
        // Braking takes the starting speed off in 32 equal steps.
        b.spawn_value = b.speed / 32;
        b.work1 = 0;
    }
    if (b.state == bullet_flying) {
        // work1 adds up the distance flown; e.g. speed 4 reaches 48 on its twelfth frame and from
        // then on loses 0.125 per frame.
        b.work1 += b.speed;
        if (b.work1 >= braking_distance)
            b.speed = move_toward(b.speed, 0, b.spawn_value);
        set_velocity_from_heading(b);
        fly_standard(b);
        // The burst comes on the frame the speed reaches 0, and the shell starts vanishing within
        // the same call.
        if (b.speed == 0) {
            b.state = bullet_vanishing;
            if (difficulty == 0)
                burst(b, easy_burst);
            else if (difficulty == 1)
                burst(b, normal_burst);
            else
                burst(b, hard_burst);
        }
    }
    if (b.state == bullet_vanishing)
        vanish_standard(b);
}
