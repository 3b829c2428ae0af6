// The illustrated conversation before a stage: one page every 600 frames
// (or on OK), portraits sliding to their places, a balloon over the one
// who talks, the name and the page's lines.
#include <algorithm>
#include <cstdio>

#include "core/drawing/frame.h"
#include "core/settings/input.h"
#include "core/sound/music.h"
#include "core/settings/options.h"
#include "core/world/scene_state.h"
#include "core/sound/sound_effects.h"
#include "frontend/common/bitmap_text.h"
#include "frontend/common/menu.h"
#include "frontend/common/screen_frame.h"
#include "frontend/screens.h"
#include "frontend/story/story_file.h"
#include "platform/kit_font.h"
#include "platform/kit_file.h"
#include "platform/kit_gfx.h"

namespace {

constexpr int page_frames = 600;
constexpr int page_read_frame = 10;
constexpr int frame_counter_wrap = 268435455;
constexpr int portrait_slide = 8;
constexpr int balloon_y = 163;
constexpr int balloon_min_x = 94;
constexpr int face_pieces = 16;

struct StoryPictures {
    int frame = -1;
    int balloon[2] = {-1, -1};
    int portraits[story_portrait_count];
    int faces[story_portrait_count][face_pieces];
    int background = -1;
};

StoryPictures pictures;
StoryPage page;

void load_story_pictures()
{
    pictures.frame = gfx_load_image("data/story/waku.bmp");
    gfx_load_divided_image("data/story/fukidashi.bmp", 2, 2, 1, 64, 64, pictures.balloon);
    char path[64];
    for (int p = 0; p < story_portrait_count; ++p) {
        std::snprintf(path, sizeof path, p < 6 ? "data/story/ch%02d.png" : "data/story/ch%02d.bmp", p);
        pictures.portraits[p] = gfx_load_image(path);
        std::snprintf(path, sizeof path, "data/story/ch%02de.bmp", p);
        gfx_load_divided_image(path, face_pieces, 4, 4, 96, 96, pictures.faces[p]);
    }
    pictures.background = -1;
}

void free_story_pictures()
{
    gfx_delete_graphic(pictures.background);
    gfx_delete_graphic(pictures.frame);
    for (int h : pictures.balloon) gfx_delete_graphic(h);
    for (int p = 0; p < story_portrait_count; ++p) {
        gfx_delete_graphic(pictures.portraits[p]);
        for (int h : pictures.faces[p]) gfx_delete_graphic(h);
    }
    pictures = StoryPictures{};
}

void change_background(short previous, short next)
{
    if (next == previous) return;
    if (previous >= 0) gfx_delete_graphic(pictures.background);
    pictures.background = -1;
    char path[64];
    std::snprintf(path, sizeof path, "data/story/bg%02d.bmp", next);
    pictures.background = gfx_load_image(path);
}

}  // namespace

// a mirror turns the picture round its upright axis: the face stays at its height
void story_face_centre(const StoryPortrait& p, int* x, int* y)
{
    *x = p.x + (p.mirrored ? -p.head_x : p.head_x);
    *y = story_portrait_y + p.head_y;
}

namespace {

void draw_portraits()
{
    for (int k = 0; k < page.speaker_count; ++k) {
        StoryPortrait& p = story_portraits[page.speakers[k]];
        if (p.x < p.target_x) p.x = static_cast<short>(std::min(p.x + portrait_slide, static_cast<int>(p.target_x)));
        if (p.x > p.target_x) p.x = static_cast<short>(std::max(p.x - portrait_slide, static_cast<int>(p.target_x)));
        int mirror = p.mirrored;
        gfx_draw_graphic_rotated(p.x, story_portrait_y, 1.0, 0.0, pictures.portraits[page.speakers[k]], 1, mirror, 0);
        int face_x = 0, face_y = 0;
        story_face_centre(p, &face_x, &face_y);
        gfx_draw_graphic_rotated(face_x, face_y, 1.0, 0.0, pictures.faces[page.speakers[k]][p.expression], 1, mirror,
                                 0);
    }
}

void draw_page_text(const StoryHeader& header, int f)
{
    gfx_draw_graphic(0, 0, pictures.frame, 1);
    const StoryPortrait& talking = story_portraits[page.speakers[page.talking]];
    int balloon_x = std::max(static_cast<int>(talking.target_x), balloon_min_x);
    gfx_draw_graphic_rotated(balloon_x, balloon_y, 1.0, 0.0, pictures.balloon[talking.mirrored ? 0 : 1], 1, 0, 0);
    uint32_t black = gfx_make_color(0, 0, 0);
    font_set_size(header.name_font_size);
    font_draw_text(header.name_x, header.name_y, page.name, black, 0);
    font_set_size(header.text_font_size);
    if (f % page_frames >= page_read_frame) {
        for (int i = 0; i < header.lines_per_page; ++i)
            font_draw_text(45, 200 + i * header.line_pitch, page.text[i], black, 0);
    }
}

}  // namespace

int story_scene(int stage)
{
    int s = stage < 0 ? stage_id : stage;
    int number = story_number_of_stage(s);
    if (story_enabled == 0 || !story_exists(number)) return 1;
    if (!present_frame()) return 0;

    read_story_head_positions();
    gfx_draw_box(0, 0, 640, 480, gfx_make_color(0, 0, 0), 1);
    load_music_set(1);
    play_music_slot(0);
    load_story_pictures();
    StoryHeader header;
    int file = open_story_file(number, &header);
    page = StoryPage{};
    for (auto& line : page.text) line[0] = '\0';
    frame_counter = 0;
    fade_alpha = 255;

    int result = 1;
    for (;;) {
        int f = frame_counter;
        update_input(false, true);
        if (f % page_frames == page_read_frame) {
            short background = page.background;
            // a missing file has no pages: the scene ends as after the last one
            StoryRead read = file != 0 ? read_story_page(file, header, &page, &background) : story_ended;
            if (read != story_page_read) break;
            change_background(page.background, background);
            page.background = background;
        }
        if (page.first_page == 0) {
            gfx_draw_graphic(0, 0, pictures.background, 1);
            draw_portraits();
            if (fade_alpha == 0) draw_page_text(header, f);
            draw_black_veil(fade_alpha);
        }
        draw_bitmap_text(280, 242, "OK:NEXT CANCEL:SKIP", 1);

        // not end_screen_frame: the scene flushes the sound requests once more
        // after the frame is shown (the effects' cooldowns count down twice a
        // frame here), and a window gone ends the scene only after OK and
        // CANCEL are read, so a CANCEL on that frame skips the scene without
        // leaving for the title
        flush_sound_requests();
        bool shown = present_frame();
        result = shown ? 1 : 0;
        flush_sound_requests();

        // only the configured bindings turn or skip a page: Return and Escape do not
        if (fade_alpha == 0 && menu_binding_held(BIND_OK) == 1) f = (f / page_frames + 1) * page_frames;
        if (menu_binding_held(BIND_CANCEL) == 1) break;
        if (reset_held() || !shown) {
            leave_stage = 1;
            stage_id = 0;
            break;
        }
        fade_alpha = static_cast<short>(std::max(fade_alpha - 16, 0));
        frame_counter = (f + 1) % frame_counter_wrap;
    }

    if (file != 0) file_close(file);
    free_story_pictures();
    fade_alpha = 255;
    stop_music();
    font_set_size(base_font_size);
    return result;
}
