// Stages on the generated data set: every stage loads and runs in the real
// frame loop with the camera moving, the seed alone decides the pieces, and
// the first frame shows the layers where the map puts them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/assets/asset_tables.h"
#include "core/world/aux_object.h"
#include "core/stage/stage_state.h"
#include "core/assets/assets.h"
#include "core/settings/balance.h"
#include "core/stage/camera.h"
#include "core/world/enemy.h"
#include "core/drawing/frame.h"
#include "core/stage/screen_shake.h"
#include "core/sound/sound_effects.h"
#include "core/settings/input.h"
#include "core/settings/options.h"
#include "flow/main_routine.h"
#include "core/world/scene_state.h"
#include "flow/stage_steps.h"
#include "core/stage/stage_flow.h"
#include "core/stage/stage_map.h"
#include "core/stage/staff_roll_state.h"
#include "core/geometry/terrain.h"
#include "core/drawing/world_drawing.h"
#include "core/world/world_reset.h"
#include "platform/kit_sys.h"
#include "platform/kit_gfx.h"
#include "platform/testing/test_hooks.h"
#include "core/world/player_state.h"
#include "player/robots.h"
#include "support/generated_data.h"
#include "support/headless_kit.h"
#include "support/stage_suite.h"
#include "support/temp_folder.h"

namespace {

// The player's hands: RESET once the stage has run its frames.
int reset_at_frame = -1;

void press_reset_when_done(int frame, unsigned char keys[256], int*)
{
    int code = key_config[BIND_RESET];
    if (frame >= reset_at_frame && code >= 0 && code < 256) keys[code] = 1;
}

// Runs the real frame loop for n frames; RESET then returns to the title.
void run_frames(int n)
{
    reset_at_frame = test_get_frame_count() + n;
    test_set_input_script(press_reset_when_done);
    run_stage_frames();
    test_set_input_script(nullptr);
}

// The robot flies right (over whatever stands in its way) while they run.
void run_frames_fast_forward(int n) { ::run_frames_fast_forward(n, hold_right_and_up); }

int spawned_map_cells()
{
    int spawned = 0;
    for (int r = 0; r < map_height; ++r)
        for (int c = 0; c < map_width; ++c)
            if (map_enemy_id[r][c] >= 0 && map_respawn_timer[r][c] > 0) ++spawned;
    return spawned;
}

class EveryStage : public StageTest, public ::testing::WithParamInterface<StageCase> {};

}  // namespace

TEST_P(EveryStage, LoadsAndRuns600FramesWithTheCameraMoving)
{
    StageCase c = GetParam();
    ASSERT_TRUE(start_stage(c, 7));
    EXPECT_GE(stage_start_x, 0);
    EXPECT_GT(map_width, 28);
    EXPECT_GT(background_map_width, 0);
    double start_scroll = scroll_x;

    run_frames_fast_forward(600);
    if (c.id == 25) {
        // the ending stage's staff roll takes the robot's input away on its
        // first update, so the camera has nothing to follow there
        EXPECT_EQ(scripted_input, 2);
        EXPECT_GE(staff_roll_enemy, 0);
    } else {
        EXPECT_LT(scroll_x, start_scroll - 400);
    }
    EXPECT_GT(spawned_map_cells(), 0);
}

INSTANTIATE_TEST_SUITE_P(GeneratedData, EveryStage, ::testing::ValuesIn(every_stage_folder()), stage_case_name);

namespace {

// FNV-1a over the grids a load fills, inside the map.
uint64_t hash_grids()
{
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](int v) {
        h = (h ^ static_cast<uint32_t>(v)) * 1099511628211ull;
    };
    for (int r = 0; r < map_height; ++r) {
        for (int c = 0; c < map_width; ++c) {
            mix(chip_map[0][r][c]);
            mix(chip_map[1][r][c]);
            mix(map_enemy_id[r][c]);
            mix(map_spawn_param[r][c]);
            mix(tile_collision[r][c]);
            mix(tile_shape[r][c]);
        }
    }
    return h;
}

uint64_t hash_enemies()
{
    uint64_t h = 1469598103934665603ull;
    for (const Enemy& e : enemy_table) {
        if (e.state == 0) continue;
        for (double v : {static_cast<double>(e.slot), static_cast<double>(e.kind), e.x, e.y})
            h = (h ^ static_cast<uint64_t>(v * 16)) * 1099511628211ull;
    }
    return h;
}

// Stage 5's map has a stage-wide anchor of 3 pieces and an area-wide one of 2.
constexpr StageCase stage_with_pieces = {5, 2};

}  // namespace

TEST_F(StageTest, TheSeedAloneDecidesGridsSpawnsAndPieces)
{
    ASSERT_TRUE(start_stage(stage_with_pieces, 11));
    uint64_t grids = hash_grids();
    run_frames(60);
    uint64_t enemies = hash_enemies();
    ASSERT_TRUE(start_stage(stage_with_pieces, 11));
    EXPECT_EQ(hash_grids(), grids);
    run_frames(60);
    EXPECT_EQ(hash_enemies(), enemies);

    // six alternatives in all: some other seed must pick other pieces
    int different = 0;
    for (int seed = 0; seed < 8; ++seed) {
        ASSERT_TRUE(start_stage(stage_with_pieces, seed));
        if (hash_grids() != grids) ++different;
    }
    EXPECT_GT(different, 0);
}

TEST_F(StageTest, TheFirstFrameShowsTheLayersWhereTheMapPutsThem)
{
    test_use_raster(1);   // reads the drawn pixels back
    ASSERT_TRUE(start_stage({1, 2}, 7));
    frame_counter = 1;
    gfx_set_draw_target(playfield_surface);
    gfx_set_clip_rect(0, 0, playfield_width, playfield_height);
    gfx_clear_screen();
    step_stage_frame();
    std::vector<unsigned char> pixels(static_cast<size_t>(playfield_width * playfield_height * 4));
    ASSERT_EQ(test_read_pixels(playfield_surface, 0, 0, playfield_width, playfield_height, pixels.data()), 0);
    auto pixel = [&](int x, int y, int channel) { return pixels[static_cast<size_t>((y * playfield_width + x) * 4 + channel)]; };
    // stage 1 is tinted (192, 224, 255)
    auto tinted = [](int value, int tint) { return value * tint / 255; };
    const int tint[3] = {192, 224, 255};
    auto near_robot = [](int sx, int sy) {
        return std::abs(sx - world_screen_x(player.player_x)) < 40 && std::abs(sy - world_screen_y(player.player_y)) < 40;
    };

    // inner ground tiles (every neighbour solid: no edge pieces) of the hardened chip 129
    int ground_checked = 0;
    for (int r = 0; r < map_height; ++r) {
        for (int c = 0; c < map_width; ++c) {
            if (chip_map[1][r][c] != 129 || tile_collision[r][c] != edge_bits_all) continue;
            int sx = world_screen_x(c * 16 + 8), sy = world_screen_y(r * 16 + 8);
            if (sx < 0 || sy < 0 || sx >= playfield_width || sy >= playfield_height || near_robot(sx, sy)) continue;
            const int base[3] = {110, 110, 125};
            for (int ch = 0; ch < 3; ++ch) EXPECT_NEAR(pixel(sx, sy, ch), tinted(base[ch], tint[ch]), 2) << c << "," << r;
            ++ground_checked;
        }
    }
    EXPECT_GT(ground_checked, 20);

    // sky: where neither chip layer has a chip, the far background layer's
    // tile shows, at the points the two nearer layers and the numbers leave open
    int sky_checked = 0;
    double sx0 = background_scroll_x[0], sy0 = background_scroll_y[0];
    for (int y = 0; y < playfield_height; y += 3) {
        for (int x = 0; x < playfield_width; x += 3) {
            int wc = static_cast<int>((x - scroll_x) / 16), wr = static_cast<int>((y - scroll_y) / 16);
            if (!is_tile_inside_map(wc, wr) || chip_map[0][wr][wc] >= 0 || chip_map[1][wr][wc] >= 0) continue;
            if (near_robot(x, y)) continue;
            bool open = true;
            for (int l = 0; l < 3; ++l) {
                int lx = ((x - static_cast<int>(background_scroll_x[l])) % 32 + 32) % 32;
                int ly = ((y - static_cast<int>(background_scroll_y[l])) % 32 + 32) % 32;
                bool number = lx < 16 && ly < 10;
                bool painted = l > 0 && lx >= 7 && lx <= 24 && ly >= 11;
                if (number || painted) open = false;
            }
            if (!open) continue;
            int column = static_cast<int>(std::floor((x - static_cast<int>(sx0)) / 32.0));
            int row = static_cast<int>(std::floor((y - static_cast<int>(sy0)) / 32.0));
            column = (column % background_map_width + background_map_width) % background_map_width;
            row = (row % background_map_height + background_map_height) % background_map_height;
            int id = background_map[0][row][column];
            ASSERT_GE(id, 0);
            const int base[3] = {30, 40, 70 + id % 8 * 6};
            for (int ch = 0; ch < 3; ++ch) EXPECT_NEAR(pixel(x, y, ch), tinted(base[ch], tint[ch]), 2) << x << "," << y;
            ++sky_checked;
        }
    }
    EXPECT_GT(sky_checked, 20);
}

namespace {

// A 16-bit FMF map built in a test: every chip empty until set.
struct TestMap {
    int width, height, layers;
    std::vector<uint16_t> chips;
    TestMap(int w, int h, int l) : width(w), height(h), layers(l), chips(static_cast<size_t>(w * h * l), 0xFFFF) {}
    void set(int layer, int x, int y, int picture)
    {
        chips[static_cast<size_t>((layer * height + y) * width + x)] = static_cast<uint16_t>((picture / 16) << 8 | picture % 16);
    }
    void set_raw(int layer, int x, int y, uint16_t value) { chips[static_cast<size_t>((layer * height + y) * width + x)] = value; }
    std::string bytes() const
    {
        std::string out;
        auto put32 = [&out](uint32_t v) {
            for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
        };
        put32(0x5F464D46);
        put32(static_cast<uint32_t>(chips.size() * 2));
        put32(static_cast<uint32_t>(width));
        put32(static_cast<uint32_t>(height));
        out += std::string{16, 16, static_cast<char>(layers), 16};
        for (uint16_t c : chips) {
            out.push_back(static_cast<char>(c & 0xFF));
            out.push_back(static_cast<char>(c >> 8));
        }
        return out;
    }
};

// A working folder with the generated pictures and sounds and the test's own maps.
class CraftedStage : public StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        std::filesystem::create_directory_symlink(generated_data_folder() + "/data", folder.path() + "/data");
    }
    void write_stage(const char* stage_folder, const TestMap& map, const TestMap& background)
    {
        folder.write(std::string("data_noenc/map/") + stage_folder + "/map.fmf", map.bytes());
        folder.write(std::string("data_noenc/map/") + stage_folder + "/mapbg.fmf", background.bytes());
    }
    TempWorkFolder folder;
};

}  // namespace

TEST_F(CraftedStage, MapsLargerThanTheGridsAreClipped)
{
    TestMap map(700, 330, 4);
    map.set(3, 5, 5, 128);
    TestMap background(200, 60, 3);
    background.set_raw(0, 0, 0, 300);
    background.set_raw(0, 1, 0, 7);
    write_stage("stage01_01", map, background);
    ASSERT_TRUE(start_stage({1, 2}, 3));
    EXPECT_EQ(map_width, 640);
    EXPECT_EQ(map_height, 320);
    EXPECT_EQ(background_map_width, 160);
    EXPECT_EQ(background_map_height, 48);
    EXPECT_EQ(background_map[0][0][0], -1);   // no tile picture 300
    EXPECT_EQ(background_map[0][0][1], 7);
    EXPECT_EQ(stage_start_x, 88);
}

// The background grid is emptied (-1, no tile) before each map is read, so
// a smaller background leaves none of the last one's tiles around it.
TEST_F(CraftedStage, ASmallerBackgroundLeavesTheGridEmptyAroundIt)
{
    TestMap map(40, 20, 4);
    TestMap background(10, 5, 3);
    background.set_raw(0, 2, 1, 7);
    write_stage("stage01_01", map, background);
    struct Cell {
        int layer, row, column;
    };
    const Cell around[] = {{0, 0, 10}, {1, 4, 10}, {2, 5, 0}, {0, 7, 20}, {2, 0, 11}, {1, 5, 9}};
    for (const Cell& c : around) background_map[c.layer][c.row][c.column] = 5;
    ASSERT_TRUE(start_stage({1, 2}, 3));
    EXPECT_EQ(background_map_width, 10);
    EXPECT_EQ(background_map_height, 5);
    EXPECT_EQ(background_map[0][1][2], 7);
    for (const Cell& c : around)
        EXPECT_EQ(background_map[c.layer][c.row][c.column], -1) << c.layer << " " << c.row << " " << c.column;
}

TEST_F(CraftedStage, PiecesAreClippedAtTheGridsAndAnchorsNeverDivideByZero)
{
    TestMap map(640, 20, 4);
    for (int x = 0; x < 640; ++x) map.set(3, x, 19, 1);
    map.set(3, 2, 18, 128);
    // set 0 at the grids' right edge, with a code below it that is no alternatives count
    map.set(3, 636, 2, 64);
    map.set(3, 636, 3, 100);
    // twenty anchors of set 1 with one alternative each: more than the used-piece list holds
    for (int i = 0; i < 20; ++i) map.set(3, 20 * i, 10, 65);
    map.set(3, 400, 10, 66);   // set 2 has no piece files
    write_stage("stage01_01", map, TestMap(4, 4, 3));
    TestMap piece(8, 6, 4);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) piece.set(1, x, y, 5);
    folder.write("data_noenc/map/stage01_01/mini00/map00.fmf", piece.bytes());
    folder.write("data_noenc/map/stage01_01/mini01/map00.fmf", piece.bytes());

    ASSERT_TRUE(start_stage({1, 2}, 3));
    EXPECT_EQ(chip_map[1][2][639], 5);
    EXPECT_EQ(chip_map[1][7][636], 5);
    EXPECT_EQ(chip_map[1][3][0], -1);   // the clipped columns did not wrap into the next row
    for (int i = 0; i < 20; ++i) EXPECT_EQ(chip_map[1][10][20 * i + 7], 5) << "anchor " << i;
    EXPECT_EQ(chip_map[1][10][401], -1);
}

TEST_F(CraftedStage, TheSeedPicksEachAnchorsPieceWithoutRepeatsUntilTheSetIsUsedUp)
{
    // Stage 13 (area 4, stage 1) with seed 36. rand from 36 gives 156, 1446,
    // 8988, 16748, 19731, 22087, 22109, 25207, 15043. The main pass draws first
    // (code 154: 156 is even, so the cell becomes a respawning one); then one
    // draw per anchor, left to right, each rand % 3 stepped past used keys; the
    // stage's piece 1 holds a code 179 that draws once more when it is stamped.
    //   A1: 1446 % 3 = 0 -> piece 0            A2: 8988 % 3 = 0, used -> 1 (179: 16748, even)
    //   A3: 19731 % 3 = 0, 0 and 1 used -> 2   A4: 22087 % 3 = 1, all used -> 1 again (179: 22109, odd)
    //   A5 (area-wide, keys of its own): 25207 % 3 = 1 -> 1   A6 (area-wide): 15043 % 3 = 1, used -> 2
    TestMap map(40, 20, 4);
    for (int x = 0; x < 40; ++x) map.set(3, x, 19, 1);
    map.set(3, 2, 18, 128);
    map.set(3, 3, 5, 154);
    const int anchors[] = {5, 10, 15, 20, 25, 30};
    for (int x : anchors) {
        map.set(3, x, 2, 64);   // set 0
        map.set(3, x, 3, 82);   // 3 alternatives
    }
    map.set(3, 26, 2, 96);   // A5 and A6 take their pieces from the area folder
    map.set(3, 31, 2, 96);
    write_stage("stage04_01", map, TestMap(4, 4, 3));
    for (int p = 0; p < 3; ++p) {
        TestMap stage_piece(2, 2, 4), area_piece(2, 2, 4);
        stage_piece.set(1, 0, 0, 100 + p);
        if (p == 1) stage_piece.set(3, 1, 1, 179);
        area_piece.set(1, 0, 0, 110 + p);
        char name[64];
        std::snprintf(name, sizeof name, "data_noenc/map/stage04_01/mini00/map%02d.fmf", p);
        folder.write(name, stage_piece.bytes());
        std::snprintf(name, sizeof name, "data_noenc/map/area04/mini00/map%02d.fmf", p);
        folder.write(name, area_piece.bytes());
    }
    ASSERT_TRUE(start_stage({13, 2}, 36));
    const int expected_pictures[] = {100, 101, 102, 101, 111, 112};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(chip_map[1][2][anchors[i]], expected_pictures[i]) << "anchor " << i + 1;
    EXPECT_EQ(map_enemy_id[3][11], 14);
    EXPECT_EQ(map_spawn_param[3][11], 0);
    EXPECT_EQ(map_enemy_id[3][21], 14);
    EXPECT_EQ(map_spawn_param[3][21], 10);
    EXPECT_EQ(map_spawn_param[5][3], 2);
    ASSERT_EQ(respawn_cell_count, 1);
    EXPECT_EQ(respawn_cell_x[0], 3);
    EXPECT_EQ(respawn_cell_y[0], 5);
    uint32_t state = 36;
    for (int i = 0; i < 9; ++i) state = state * 214013u + 2531011u;
    EXPECT_EQ(sys_get_rand_state(), state);
}

TEST_F(CraftedStage, ItemPlacementsOfTheFirstAreasAreThinnedByGroup)
{
    // stage 2: group 1 (flags 1, code 177) keeps its leftmost and rightmost of
    // three; group 0 (code 176) its rightmost of two; group 2 (flags 5, code
    // 178, and a kind-15 object, id 79) its rightmost, as id 143
    TestMap map(40, 20, 4);
    for (int x = 0; x < 40; ++x) map.set(3, x, 19, 1);
    map.set(3, 2, 18, 128);
    for (int x : {4, 12, 20}) map.set(3, x, 10, 177);
    for (int x : {6, 16}) map.set(3, x, 10, 176);
    map.set(3, 8, 10, 178);
    map.set(2, 18, 10, 80);   // enemy layer: code 79
    write_stage("stage01_02", map, TestMap(4, 4, 3));
    ASSERT_TRUE(start_stage({2, 2}, 5));
    const struct {
        int column, id;
    } cells[] = {{4, 14}, {12, -1}, {20, 14}, {6, -1}, {16, 14}, {8, -1}, {18, 143}};
    for (const auto& c : cells) EXPECT_EQ(map_enemy_id[10][c.column], c.id) << "column " << c.column;

    // from stage 13 on nothing is thinned
    write_stage("stage04_01", map, TestMap(4, 4, 3));
    ASSERT_TRUE(start_stage({13, 2}, 5));
    const struct {
        int column, id;
    } kept[] = {{4, 14}, {12, 14}, {20, 14}, {6, 14}, {16, 14}, {8, 14}, {18, 79}};
    for (const auto& c : kept) EXPECT_EQ(map_enemy_id[10][c.column], c.id) << "column " << c.column;
}

TEST_F(CraftedStage, AnUnreadableMapEndsTheStageNamingTheFile)
{
    TestMap map(40, 20, 4);
    folder.write("data_noenc/map/stage01_02/mapbg.fmf", TestMap(4, 4, 3).bytes());
    folder.write("data_noenc/map/stage01_02/map.fmf", map.bytes().substr(0, 100));
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(start_stage({2, 2}, 3));
    std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("data_noenc/map/stage01_02/map.fmf"), std::string::npos) << message;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(start_stage({3, 2}, 3));
    message = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("data_noenc/map/stage01_03h/mapbg.fmf"), std::string::npos) << message;
}

TEST_F(StageTest, TheWorldStepsBookkeepingAndTheLiquidLine)
{
    test_use_raster(1);   // reads the drawn pixels back
    ASSERT_TRUE(start_stage({5, 2}, 7));   // area 2: a lava line
    frame_counter = 50;
    gfx_set_draw_target(playfield_surface);
    gfx_set_clip_rect(0, 0, playfield_width, playfield_height);

    boss_gauge_count = 2;
    boss_gauge_value[0] = boss_gauge_value[1] = 500;
    boss_gauge_max[1] = 900;
    live_kind_counts[3].live_now = 5;
    screen_flash = 20;
    aux_objects[0].state = 2;
    aux_objects[0].kind = 1;
    aux_objects[2].state = 2;
    aux_objects[2].kind = -1;   // updated, but not counted
    aux_object_count = 3;
    run.party_size = 2;
    run.party[0] = 0;
    run.party[1] = 1;
    run.party_slot = 0;
    player.energy_regain = 24;
    player.robot_energy[1] = robot_max_energy[1] - 10;
    player.drill_active = 1;

    Enemy* line = spawn_enemy(30, 0, player.player_x, player.player_y - 40, -1, -1, 0, 0, 0, 0, 0);
    ASSERT_NE(line, nullptr);
    master_enemy_index = line->slot;
    run.robot_hp[run.current_robot] = 50;
    step_stage_frame();

    EXPECT_EQ(boss_gauge_value[0], 0);
    EXPECT_EQ(boss_gauge_max[1], 0);
    EXPECT_EQ(boss_gauge_count, 2);
    EXPECT_EQ(live_kind_counts[3].live_last, 5);
    EXPECT_EQ(live_kind_counts[3].live_now, 0);
    EXPECT_EQ(screen_flash, 12);
    EXPECT_EQ(aux_object_count, 1);
    EXPECT_EQ(player.robot_energy[1], robot_max_energy[1]);
    EXPECT_EQ(player.drill_active_last, 1);
    EXPECT_EQ(player.drill_active, 0);
    EXPECT_EQ(run.robot_hp[run.current_robot], 49);   // below the line

    std::vector<unsigned char> rgba(4);
    ASSERT_EQ(test_read_pixels(playfield_surface, 5, playfield_height - 1, 1, 1, rgba.data()), 0);
    EXPECT_EQ(rgba[0], 165);
    EXPECT_EQ(rgba[1], 5);
    EXPECT_EQ(rgba[2], 0);

    player.energy_field_slot = 4;   // a running energy field keeps the robot safe
    step_stage_frame();
    EXPECT_EQ(run.robot_hp[run.current_robot], 49);
    player.energy_field_slot = -1;
    master_enemy_index = -1;
    step_stage_frame();
    EXPECT_EQ(run.robot_hp[run.current_robot], 49);
    EXPECT_EQ(screen_flash, 0);
}

TEST_F(CraftedStage, AMapNarrowerThanTheViewLeavesTheColumnsLeftOfItEmpty)
{
    test_use_raster(1);   // reads the drawn pixels back
    TestMap map(10, 5, 4);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 10; ++x) map.set(1, x, y, 5);
    map.set(3, 2, 1, 128);
    write_stage("stage01_01", map, TestMap(4, 4, 3));
    ASSERT_TRUE(start_stage({1, 2}, 3));
    scroll_x = 288;   // the right end of a 10-column map at the view's right edge
    scroll_y = 0;
    gfx_set_draw_target(playfield_surface);
    gfx_set_clip_rect(0, 0, playfield_width, playfield_height);
    gfx_clear_screen();
    draw_chip_layer(1);
    std::vector<unsigned char> left(4), inside(4);
    ASSERT_EQ(test_read_pixels(playfield_surface, 100, 40, 1, 1, left.data()), 0);
    ASSERT_EQ(test_read_pixels(playfield_surface, 288 + 40, 40, 1, 1, inside.data()), 0);
    EXPECT_EQ(left[0] + left[1] + left[2], 0);
    EXPECT_GT(inside[0] + inside[1] + inside[2], 0);
}

TEST_F(StageTest, TheBossScopeIsTheResolvedStage)
{
    free_boss_assets();
    stage_id = 4;
    load_boss_assets(-1);
    EXPECT_EQ(boss_assets_loaded, 4);
    int handle = enemy_sprites[31][0];
    ASSERT_TRUE(is_loaded_handle(handle));
    load_boss_assets(4);   // the same scope: nothing reloads
    EXPECT_EQ(enemy_sprites[31][0], handle);
    stage_id = 8;
    load_boss_assets(-1);
    EXPECT_EQ(boss_assets_loaded, 8);
    free_boss_assets();
}

TEST_F(CraftedStage, TutorialPiecesComeFromTheStageFolderOfArea201)
{
    TestMap map(40, 20, 4);
    map.set(3, 2, 18, 128);
    map.set(3, 10, 5, 64);
    write_stage("tutorial_05", map, TestMap(4, 4, 3));
    TestMap piece(2, 2, 4);
    piece.set(0, 1, 1, 9);
    folder.write("data_noenc/map/stage201_05/mini00/map00.fmf", piece.bytes());
    ASSERT_TRUE(start_stage({205, 2}, 3));
    EXPECT_EQ(chip_map[0][6][11], 9);
}
