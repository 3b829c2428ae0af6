// The pages of kept turned pictures and their shelf packing.
#include <algorithm>

#include "platform/turn_pages.h"
#include "platform/video.h"

namespace {

constexpr int page_count = 8;     // 32 MB of kept turns
constexpr int max_shelves = 128;

struct Shelf {
    int y, height, used;
};

struct Page {
    SDL_Texture* texture;
    uint64_t last_use;
    int shelf_count;
    int next_y;             // where a new shelf starts
    Shelf shelves[max_shelves];
};

Page pages[page_count];
uint64_t use_clock = 0;

// First fit over the page's shelves, taken top to bottom: a shelf fits when it is at least h tall
// and no taller than h + h/2 + 4, with enough width left. For h = 10 that accepts shelves 10 to 19
// tall. Otherwise a new shelf of height h opens at next_y.
bool place_on(Page& p, int w, int h, int* x, int* y)
{
    // a shelf a little taller than the picture is good enough; much taller wastes the page
    for (int i = 0; i < p.shelf_count; ++i) {
        Shelf& s = p.shelves[i];
        if (s.height >= h && s.height <= h + h / 2 + 4 && s.used + w <= turn_page_side) {
            *x = s.used;
            *y = s.y;
            s.used += w;
            return true;
        }
    }
    // Fails only when the shelf array is full or the page has no height left below next_y.
    if (p.shelf_count == max_shelves || p.next_y + h > turn_page_side) return false;
    p.shelves[p.shelf_count++] = {p.next_y, h, w};
    *x = 0;
    *y = p.next_y;
    p.next_y += h;
    return true;
}

void empty_page(int i)
{
    // The turns kept on this page are forgotten before the packing resets, so none points into
    // space that a later placement will overwrite. The texture stays.
    forget_turns_on_page(i);
    pages[i].shelf_count = 0;
    pages[i].next_y = 0;
}

}  // namespace

bool turn_page_place(int w, int h, PagePlace* out)
{
    // Rejecting sizes above turn_page_side is what lets placement on a freshly emptied page always
    // succeed below.
    if (w <= 0 || h <= 0 || w > turn_page_side || h > turn_page_side) return false;
    int chosen = -1;
    for (int i = 0; i < page_count && chosen < 0; ++i)
        if (place_on(pages[i], w, h, &out->x, &out->y)) chosen = i;
    // No page had room, so the page with the smallest last_use is taken. On a tie the lowest index
    // wins.
    if (chosen < 0) {
        chosen = 0;
        for (int i = 1; i < page_count; ++i)
            if (pages[i].last_use < pages[chosen].last_use) chosen = i;
        empty_page(chosen);
        place_on(pages[chosen], w, h, &out->x, &out->y);
    }
    Page& p = pages[chosen];
    // Textures are made on first use. If creation fails, the page is emptied so its packing
    // records no space without a texture.
    if (!p.texture) {
        p.texture = SDL_CreateTexture(video.renderer, SDL_PIXELFORMAT_ARGB8888, readable_texture_access(),
                                      turn_page_side, turn_page_side);
        if (!p.texture) {
            empty_page(chosen);
            return false;
        }
    }
    out->page = chosen;
    turn_page_touch(chosen);
    return true;
}

SDL_Texture* turn_page_texture(int page) { return pages[page].texture; }

// The clock is pre-incremented, so a page never touched keeps 0 and is evicted first.
void turn_page_touch(int page) { pages[page].last_use = ++use_clock; }

void release_turn_pages()
{
    for (int i = 0; i < page_count; ++i) {
        empty_page(i);
        if (pages[i].texture) SDL_DestroyTexture(pages[i].texture);
        pages[i].texture = nullptr;
    }
}
