/*
 * Spawns each first-set kind, runs its own member until it leaves the spawned state, then checks
 * the body fields and every listed part against one table row. Parts are found through the owner's
 * two part lists, so a row names a part by list and index, not by table slot. Parent links are
 * checked as pointers resolved through the same lists. Each row's first live frame is read before
 * any further update, so nothing later can change the values.
 */
#include <gtest/gtest.h>

#include <string>

#include "enemies/enemy_members.h"
#include "support/standard_world.h"

namespace {

// What the first set's kinds write on the frame they come into being: the
// body's boxes, circles and margins, and each part's place, angle, parent and
// role, read straight after the member ran (before the parts' own first
// update reads them).
struct Circle {
    // x and y are compared only when radius is above 0, so the zeros in unused entries are never
    // checked.
    short radius, x, y;   // radius -1: no circle
};

// list is 1 or 2 and picks part_list_1 or part_list_2; index is the place in that list and must
// also equal the part's list_index.
struct PartRow {
    int list, index, kind;
    double ox, oy;
    double angle;
    int parent_list, parent_index;   // -1: on the owner
    // Compared with the part's frame field.
    int parameter;
    int brightness;
};

// One row per kind; only the first part_count entries of parts are read, and margin is expected in
// both margin_x and margin_y.
struct SpawnCase {
    const char* name;
    int kind;
    void (*member)(Enemy&);
    double rough_radius, margin;
    Circle circles[3];
    short box_half_width, box_top, box_bottom;
    // Kind5 has box_bottom 23, so rise is 15 and the body is expected at spawn_y - 15; the
    // single-part kinds have rise 0.
    double rise;          // how far the spawn lifts the body (box_bottom - 8 for a walker)
    int part_count;
    // Sized for the largest row, Kind5, which lists 11 parts.
    PartRow parts[11];
    short draw_variant;
};

// Fills unused circle slots: radius -1, centre left unchecked.
constexpr Circle none = {-1, 0, 0};

// Kind16 runs update_enemy_k13_std1, so that member also serves kind 16; its row differs from
// Kind13 only in the part kind.
const SpawnCase spawn_cases[] = {
    {"Kind0", 0, update_enemy_k00_std1, 16, 48, {{8, 0, 0}, none, none}, 7, 3, 11, 3, 7,
     {{1, 0, 0, 0, -3, 0, -1, -1, 2, 192},
      {2, 0, 0, -6, 8, 0, -1, -1, 4, 255},
      {2, 1, 0, 6, 8, 0, -1, -1, 4, 255},
      {2, 2, 14, 0, 4, 256, 2, 0, 20, 255},
      {2, 3, 14, 0, 4, 256, 2, 1, 20, 255},
      {2, 4, 0, 0, 0, 0, 2, 0, 0, 255},
      {2, 5, 0, 0, 0, 0, 2, 1, 1, 255}},
     0},
    {"Kind4", 4, update_enemy_k04_std1, 24, 56, {{11, -4, 2}, {11, 4, 2}, none}, 11, 5, 15, 7, 8,
     {{1, 0, 4, -4, -3, 0, -1, -1, 2, 255},
      {2, 0, 4, -9, 11, 0, -1, -1, 4, 255},
      {2, 1, 4, 9, 11, 0, -1, -1, 4, 255},
      {2, 2, 14, 0, 4, 256, 2, 0, 25, 255},
      {2, 3, 14, 0, 4, 256, 2, 1, 25, 255},
      {2, 4, 4, 0, 0, 0, 2, 0, 0, 255},
      {2, 5, 4, 0, 0, 0, 2, 1, 1, 255},
      {2, 6, 4, 6, 1, 0, -1, -1, 3, 255}},
     0},
    {"Kind5", 5, update_enemy_k05_std1, 32, 64, {{17, -7, 3}, {17, 7, 3}, none}, 15, 7, 23, 15, 11,
     {{1, 0, 5, -7, -6, 0, -1, -1, 2, 255},
      {2, 0, 5, -16, 17, 0, -1, -1, 4, 255},
      {2, 1, 5, 0, 17, 0, -1, -1, 4, 255},
      {2, 2, 5, 16, 17, 0, -1, -1, 4, 255},
      {2, 3, 14, 0, 4, 256, 2, 0, 30, 255},
      {2, 4, 14, 0, 4, 256, 2, 1, 30, 255},
      {2, 5, 14, 0, 4, 256, 2, 2, 30, 255},
      {2, 6, 5, 0, 0, 0, 2, 0, 0, 255},
      {2, 7, 5, 0, 0, 0, 2, 1, 0, 255},
      {2, 8, 5, 0, 0, 0, 2, 2, 0, 255},
      {2, 9, 5, 9, 0, 0, -1, -1, 3, 255}},
     0},
    // the heavy walkers' back leg (list 1) is dim
    {"Kind1", 1, update_enemy_k01_std1, 20, 52, {{9, 0, -10}, {9, 0, 0}, {8, 0, 11}}, 6, 12, 20, 12, 8,
     {{1, 0, 1, 0, 2, 256, -1, -1, 0, 192},
      {1, 2, 1, 0, 0, 256, 1, 0, 3, 192},
      {1, 1, 1, 0, 16, 256, 1, 2, 2, 192},
      {1, 3, 14, 10, -2, 192, -1, -1, 30, 255},
      {2, 0, 1, 0, 2, 768, -1, -1, 0, 255},
      {2, 2, 1, 0, 0, 768, 2, 0, 3, 255},
      {2, 1, 1, 0, 16, 768, 2, 2, 2, 255},
      {2, 3, 1, 0, -9, 0, -1, -1, 4, 255}},
     0},
    {"Kind2", 2, update_enemy_k02_std1, 32, 64, {{10, 0, -16}, {10, 0, 0}, {11, 0, 18}}, 12, 12, 30, 22, 8,
     {{1, 0, 2, 0, 6, 256, -1, -1, 0, 192},
      {1, 2, 2, 0, 0, 256, 1, 0, 3, 192},
      {1, 1, 2, 0, 24, 256, 1, 2, 2, 192},
      {1, 3, 14, 20, -4, 192, -1, -1, 50, 255},
      {2, 0, 2, 0, 6, 768, -1, -1, 0, 255},
      {2, 2, 2, 0, 0, 768, 2, 0, 3, 255},
      {2, 1, 2, 0, 24, 768, 2, 2, 2, 255},
      {2, 3, 2, 0, -14, 0, -1, -1, 4, 255}},
     0},
    {"Kind9", 9, update_enemy_k09_std1, 32, 64, {{12, -5, 3}, {8, 8, 8}, none}, 12, 3, 17, 9, 2,
     {{1, 0, 9, 0, 11, 0, -1, -1, 0, 255}, {1, 1, 9, -9, -2, 0, -1, -1, 4, 255}},
     0},
    {"Kind10", 10, update_enemy_k10_std1, 40, 72, {{18, -9, 4}, {14, 13, 6}, none}, 16, 15, 24, 16, 2,
     {{1, 0, 10, 0, 18, 0, -1, -1, 0, 255}, {1, 1, 10, -8, -5, 0, -1, -1, 4, 255}},
     0},
    // never culled: margins -1; its back leg and the two back arms are dim
    {"Kind11", 11, update_enemy_k11_std1, 40, -1, {{15, 0, -20}, {11, 0, 0}, {16, 0, 23}}, 12, 28, 39, 31, 10,
     {{1, 0, 11, 0, 8, 256, -1, -1, 0, 192},
      {1, 2, 11, 0, 0, 256, 1, 0, 3, 192},
      {1, 1, 11, 0, 32, 256, 1, 2, 2, 192},
      {1, 3, 11, 0, -19, 0, -1, -1, 6, 192},
      {1, 4, 11, 0, -16, 0, -1, -1, 5, 192},
      {1, 5, 14, 0, 0, 256, 1, 1, 90, 255},
      {2, 0, 11, 0, 8, 768, -1, -1, 0, 255},
      {2, 2, 11, 0, 0, 768, 2, 0, 3, 255},
      {2, 1, 11, 0, 32, 768, 2, 2, 2, 255},
      {2, 3, 11, 0, -16, 0, -1, -1, 4, 255}},
     1},
    {"Kind7", 7, update_enemy_k07_std1, 16, 48, {{7, 0, -1}, none, none}, 8, 8, 8, 0, 1,
     {{2, 0, 7, 0, 0, 0, -1, -1, 0, 255}}, 0},
    {"Kind8", 8, update_enemy_k08_std1, 16, 48, {{7, 0, 0}, none, none}, 8, 8, 8, 0, 1,
     {{2, 0, 8, -2, 2, 0, -1, -1, 0, 255}}, 0},
    {"Kind13", 13, update_enemy_k13_std1, 32, 64, {{9, -9, -5}, {12, 6, -6}, none}, 14, 12, 12, 0, 1,
     {{2, 0, 13, 0, 0, 0, -1, -1, 0, 255}}, 0},
    {"Kind16", 16, update_enemy_k13_std1, 32, 64, {{9, -9, -5}, {12, 6, -6}, none}, 14, 12, 12, 0, 1,
     {{2, 0, 16, 0, 0, 0, -1, -1, 0, 255}}, 0},
    {"Kind17", 17, update_enemy_k17_std1, 64, 96, {{8, -25, -5}, {20, 10, -7}, none}, 30, 22, 22, 0, 1,
     {{2, 0, 17, 0, 0, 0, -1, -1, 0, 255}}, 0},
    {"Kind19", 19, update_enemy_k19_std1, 16, 48, {{10, 0, -3}, none, none}, 12, 12, 12, 0, 1,
     {{2, 0, 19, 0, 10, 0, -1, -1, 0, 255}}, 0},
};

class SpawnValues : public StandardKindWorld, public ::testing::WithParamInterface<SpawnCase> {
protected:
    // Maps a list and index to the part slot; any list other than 1 reads part_list_2, and a
    // negative slot gives nullptr.
    static const EnemyPart* listed(const Enemy& e, int list, int index)
    {
        int slot = list == 1 ? e.part_list_1[index] : e.part_list_2[index];
        return slot < 0 ? nullptr : &enemy_part_table[slot];
    }
};

TEST_P(SpawnValues, WritesItsBodyAndPartsOnItsFirstLiveFrame)
{
    const SpawnCase& c = GetParam();
    Enemy& e = spawn_kind(c.kind);
    // At most 100 frames; if the kind is still spawned after them, the ASSERT below stops the
    // test.
    for (int f = 0; f < 100 && e.state == enemy_spawned; ++f) c.member(e);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_DOUBLE_EQ(e.rough_radius, c.rough_radius);
    EXPECT_DOUBLE_EQ(e.margin_x, c.margin);
    EXPECT_DOUBLE_EQ(e.margin_y, c.margin);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(e.hit_radius[i], c.circles[i].radius);
        // A none entry has radius -1, so only its radius is compared.
        if (c.circles[i].radius > 0) {
            EXPECT_EQ(e.hit_x[i], c.circles[i].x);
            EXPECT_EQ(e.hit_y[i], c.circles[i].y);
        }
    }
    // no kind here has a fourth circle: that entry stays empty
    EXPECT_EQ(e.hit_radius[3], -1);
    EXPECT_EQ(e.box_half_width, c.box_half_width);
    EXPECT_EQ(e.box_top, c.box_top);
    EXPECT_EQ(e.box_bottom, c.box_bottom);
    // x must stay at spawn_x; y must be lifted by the row's rise.
    EXPECT_DOUBLE_EQ(e.y, spawn_y - c.rise);
    EXPECT_DOUBLE_EQ(e.x, spawn_x);
    EXPECT_EQ(e.draw_variant, c.draw_variant);
    // The total across both lists must match, so an extra part fails even though rows look parts
    // up by list and index.
    EXPECT_EQ(e.part_count_1 + e.part_count_2, c.part_count);
    for (int i = 0; i < c.part_count; ++i) {
        const PartRow& r = c.parts[i];
        SCOPED_TRACE(testing::Message() << "part " << r.list << "," << r.index);
        const EnemyPart* p = listed(e, r.list, r.index);
        // An empty slot ends the test here instead of dereferencing null below.
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->owner, &e);
        EXPECT_EQ(p->kind, r.kind);
        EXPECT_DOUBLE_EQ(p->offset_x, r.ox);
        EXPECT_DOUBLE_EQ(p->offset_y, r.oy);
        EXPECT_DOUBLE_EQ(p->base_angle, r.angle);
        EXPECT_EQ(p->frame, r.parameter);
        EXPECT_EQ(p->brightness, r.brightness);
        EXPECT_EQ(p->list_index, r.index);
        // parent_list -1 expects no parent; otherwise the expected pointer comes from the same
        // lists, e.g. Kind0's row 2,2 expects the part at list 2 index 0.
        const EnemyPart* parent = r.parent_list < 0 ? nullptr : listed(e, r.parent_list, r.parent_index);
        EXPECT_EQ(p->parent_part, parent);
    }
}

// Each instance is named by its case's name field, such as Kind0.
INSTANTIATE_TEST_SUITE_P(Table, SpawnValues, ::testing::ValuesIn(spawn_cases),
                         [](const ::testing::TestParamInfo<SpawnCase>& i) { return std::string(i.param.name); });

}  // namespace
