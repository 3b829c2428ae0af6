// What the window and the graphics files share: the SDL window and
// renderer, the back buffer, the picture tables and the drawing state.
// Only the window and graphics services include it.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

// ---------------------------------------------------------------- window
struct VideoSystem {
    SDL_Window* window;
    // Where every draw goes. Without a hardware renderer it is SDL's software
    // renderer over `proxy`, a surface that always points at the current
    // target's pixels, so the kit can blend into those pixels itself and
    // leave to SDL only what it does not reproduce.
    SDL_Renderer* renderer;
    bool started;            // sys_init succeeded and sys_shutdown has not run
    bool software;           // the software path (headless runs, machines without a graphics card)
    SDL_Renderer* window_renderer;   // software path: shows the back buffer in the window
    SDL_Surface* proxy;              // software path: the surface `renderer` draws onto
    SDL_Texture* back_buffer;        // software path: a streaming texture of the window renderer
    int screen_width;        // the back buffer's size, from gfx_set_screen_mode
    int screen_height;
    SDL_Texture* scratch;    // streaming texture for straight RGBA images (text)
    int scratch_width;
    int scratch_height;
    SDL_Texture* turn_scratch;  // streaming texture that turned pictures are drawn through
    SDL_Rect drawn;          // the part of the back buffer drawn on since it was last cleared
};
extern VideoSystem video;

// Sizes the window to the screen mode; called by gfx_set_screen_mode.
void window_fit_to_screen_mode();
// SDL's dummy or offscreen driver, which shows nothing.
bool headless_driver();
// Makes `video.renderer` (and on the software path `video.window_renderer`
// and `video.proxy`) for the window; false when none could be made.
bool create_renderers(SDL_Window* window);
void destroy_renderers();
// Widens `video.drawn` by a draw's rectangle when the back buffer is the
// target; gfx_clear_screen there empties it.
void note_back_buffer_draw(const SDL_Rect& area);

// ---------------------------------------------------------------- pictures
// A texture holds one decoded file or one off-screen surface; pictures are
// rectangles of a texture (a divided file gives many pictures over one
// texture). A handle's payload is its picture slot. Without the raster a
// slot holds no texture until its first drawn use.
struct TextureSlot {
    bool used;               // holds a picture file or a surface
    SDL_Texture* texture;
    SDL_Texture* opaque;     // made on the first draw without transparency
    int width;
    int height;
    int pictures;            // live pictures using it; freed at 0
    bool is_surface;         // a render target made by gfx_create_screen
    bool use_alpha;          // a surface that keeps its alpha channel
    bool opaque_failed;      // the opaque copy could not be made; do not retry
    bool fully_opaque;       // a picture without a see-through pixel: copied, never blended
    bool binary_alpha;       // every pixel wholly clear or wholly solid
    uint64_t serial;         // new for every load, so a kept copy never outlives its picture
    std::string path;        // where a picture came from, to make the opaque copy
    std::vector<uint32_t> pixels;  // ARGB copy kept for turning on the software renderer
    std::vector<uint16_t> row_spans;  // per row of `pixels`: first and one past the last texel not clear (made on first use)
    std::vector<uint8_t> unsent;   // RGBA of a picture loaded without the raster, not yet a texture
};

struct PictureSlot {
    int texture;             // index into texture_slots, -1 free
    SDL_Rect source;
};

constexpr int max_texture_slots = 8192;
constexpr int max_picture_slots = 1 << 16;
extern TextureSlot texture_slots[max_texture_slots];
extern PictureSlot picture_slots[max_picture_slots];

// The picture or surface behind a handle, nullptr for anything else.
PictureSlot* picture_of(int handle);
TextureSlot* texture_of(const PictureSlot* picture);
// Makes the texture of a slot loaded or made without the raster (a surface
// starts black); false when it cannot be made.
bool ensure_texture(TextureSlot* t);
// The texture to draw when transparency is off: the picture with its alpha
// forced opaque, made from its file on first use.
SDL_Texture* opaque_texture_of(TextureSlot* t);
// Frees every picture and surface (at shutdown, before the renderer goes).
void release_all_pictures();

// Draws a picture turned by any angle (on the software renderer), with the
// renderer's current blend state already set on `texture_state`. False when
// this path cannot take the draw (not the software renderer, bilinear
// sampling, no pixel copy, a turned box far too big).
bool draw_turned_in_software(const TextureSlot& t, const SDL_Rect& source, bool force_opaque, double cx, double cy,
                             double w, double h, double degrees, int flip, SDL_Texture* texture_state);
void release_turn_scratch();

// ---------------------------------------------------------------- kept copies
// On the software renderer the kit keeps turned and tinted copies of
// pictures between draws (bounded, the least recently used go first), so a
// sprite turned or tinted alike in frame after frame is made once and then
// only copied. Tests switch them off to compare with the draws made afresh.
bool kept_copies_enabled();
// The target keeps an alpha of 255 everywhere: a tinted copy blended there
// lands on the same bytes as the renderer's own tinting.
bool target_is_opaque();
// The picture's texture (its opaque copy when force_opaque) with every
// texel tinted by (r, g, b) as the renderer's colour modulation would;
// nullptr when there is none to be had (made only for a tint asked often).
SDL_Texture* tinted_copy_of(TextureSlot* t, bool force_opaque, Uint8 r, Uint8 g, Uint8 b);
// Drops every kept copy of a texture slot (freed) or all of them (shutdown).
void forget_kept_copies(uint64_t serial);
void release_kept_copies();
void forget_turned_copies(uint64_t serial);   // the turned half of the two above
void release_turned_copies();

// ---------------------------------------------------------------- the kit's own copies
struct SoftPixels;
struct SoftBlend;
// On the software path targets, turned pages and tinted copies are streaming
// textures, whose pixels SDL's software renderer keeps in one place: this
// hands them out without a copy. False for any other texture.
bool soft_pixels_of(SDL_Texture* texture, SoftPixels* out);
// The current target's pixels when the kit may draw there itself (the
// software path with its own copies on), after every draw SDL still holds.
bool soft_target(SoftPixels* out);
// A texture's streaming kind on the software path (so the kit can read it)
// and static elsewhere.
SDL_TextureAccess readable_texture_access();

// ---------------------------------------------------------------- drawing state
struct DrawState {
    int target;              // -2 back buffer, else a surface handle
    int blend_mode;          // GFX_BLEND_
    int blend_param;         // 0-255
    uint8_t bright_r, bright_g, bright_b;
    int sampling;            // 0 nearest, 1 bilinear
    SDL_Rect clip;           // within the target; empty means draw nothing
    bool has_transparent_color;
    uint8_t key_r, key_g, key_b;
};
extern DrawState draw_state;

// The surface draws go to, nullptr for the back buffer or none.
TextureSlot* current_target_slot();
// Its texture, made first if the raster is on; nullptr when there is none.
SDL_Texture* current_target_texture();
void current_target_size(int* width, int* height);
// Points the renderer at the current target and applies the clip again
// (presenting switches the renderer to the window and back).
void apply_draw_target();
// Resets the drawing state to its start values (sys_init and sys_shutdown).
void reset_draw_state();
// Drawing is possible: the renderer exists and the clip is not empty.
bool can_draw();
