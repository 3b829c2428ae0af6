// Kind 15 (both sets): an invisible signal object. In the low bands it
// raises the pair of GO arrows its spawn flags describe; higher up it leaves
// an item where it was placed.
#include "core/stage/stage_event.h"
#include "core/world/enemy.h"
#include "core/world/scene_state.h"
#include "enemies/enemy_members.h"
#include "player/items/aux_objects.h"

namespace {

constexpr int arrow_band_end = 160;
constexpr int go_arrow_event = 10;
constexpr short item_kind = 5;
constexpr int extra_area_first = 29, extra_area_last = 32;

struct ArrowPair {
    short angle_add;   // added to the second arrow's direction value
    short x1, y1, x2, y2;
};

// By spawn flags % 3: across the top, down the left side, up the left side.
const ArrowPair arrow_pairs[3] = {
    {0, 168, 0, 208, 0},
    {256, 64, 56, 64, 88},
    {768, 64, -56, 64, -88},
};

void raise_arrows(const Enemy& e)
{
    int s = e.frame;
    // negative flags name no pair
    if (s < 0) return;
    short v = s >= 3 ? 1 : 0;
    const ArrowPair& p = arrow_pairs[s % 3];
    spawn_stage_event(go_arrow_event, v, p.x1, p.y1, nullptr, nullptr, 0, 0);
    spawn_stage_event(go_arrow_event, static_cast<short>(v + p.angle_add), p.x2, p.y2, nullptr, nullptr, 1, 0);
}

}  // namespace

void update_enemy_k15(Enemy& e)
{
    if (e.slot < arrow_band_end) {
        raise_arrows(e);
        e.state = enemy_free;
        return;
    }
    if (e.state != enemy_spawned) return;
    e.state = enemy_free;
    if (stage_id < extra_area_first || stage_id > extra_area_last) spawn_aux_object(item_kind, 0, e.x, e.y);
}
