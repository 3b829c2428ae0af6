// Tinted copies of pictures on the software renderer. A stage tints its
// background and chip layers with one brightness for the whole stage, and
// the renderer's tinted copy runs through its general per-pixel path, many
// times slower than a plain copy. A picture whose texels are wholly clear or
// wholly solid lands the same when it is tinted once beforehand (with the
// renderer's own rounding) and then drawn untinted, so a texture asked often
// enough with one tint gets a tinted copy of its own, kept until it is
// freed or pushed out by newer copies.
#include <vector>

#include "platform/kept_table.h"
#include "platform/testing/test_hooks.h"
#include "platform/video.h"

namespace {

constexpr int kept_tint_count = 256;
constexpr int64_t kept_tint_pixels = 16 << 20;   // 64 MB of tinted copies
// a tint asked this often is worth a copy; brightness that fades from frame
// to frame (a hit flash) never is
constexpr int asks_before_a_copy = 64;

bool kept_copies_on = true;

struct TintKey {
    uint64_t serial;
    bool force_opaque;
    Uint8 r, g, b;
};

struct KeptTint {
    TintKey key;
    SDL_Texture* texture;   // nullptr while still counting asks
    int asks;
};

KeptTable<kept_tint_count> tint_index;
KeptTint kept_tints[kept_tint_count];

void release_kept_tint(int i)
{
    if (kept_tints[i].texture) SDL_DestroyTexture(kept_tints[i].texture);
    kept_tints[i].texture = nullptr;
}

uint64_t hash_of(const TintKey& k)
{
    return kept_hash_mix(k.serial, static_cast<uint64_t>(k.force_opaque) << 24 | static_cast<uint64_t>(k.r) << 16 |
                                       static_cast<uint64_t>(k.g) << 8 | k.b);
}

SDL_Texture* make_tinted(const TextureSlot& t, const TintKey& k)
{
    SDL_Texture* texture = SDL_CreateTexture(video.renderer, SDL_PIXELFORMAT_ARGB8888, readable_texture_access(),
                                             t.width, t.height);
    if (!texture) return nullptr;
    std::vector<uint32_t> tinted(t.pixels.size());
    uint32_t alpha_or = k.force_opaque ? 0xFF000000u : 0u;
    for (size_t i = 0; i < tinted.size(); ++i) {
        uint32_t p = t.pixels[i] | alpha_or;
        uint32_t pr = ((p >> 16) & 0xFF) * k.r / 255, pg = ((p >> 8) & 0xFF) * k.g / 255, pb = (p & 0xFF) * k.b / 255;
        tinted[i] = (p & 0xFF000000u) | pr << 16 | pg << 8 | pb;
    }
    if (SDL_UpdateTexture(texture, nullptr, tinted.data(), t.width * 4) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    return texture;
}

}  // namespace

bool kept_copies_enabled() { return kept_copies_on; }

void test_use_kept_copies(int enabled) { kept_copies_on = enabled != 0; }

bool target_is_opaque()
{
    const TextureSlot* target = current_target_slot();
    return !target || !target->use_alpha;
}

SDL_Texture* tinted_copy_of(TextureSlot* t, bool force_opaque, Uint8 r, Uint8 g, Uint8 b)
{
    if (!kept_copies_on || !video.software || t->is_surface || t->pixels.empty()) return nullptr;
    if (!(force_opaque || t->binary_alpha) || !target_is_opaque()) return nullptr;
    TintKey key = {t->serial, force_opaque, r, g, b};
    uint64_t hash = hash_of(key);
    int found = tint_index.find(hash, [&](int i) {
        const TintKey& k = kept_tints[i].key;
        return k.serial == key.serial && k.force_opaque == key.force_opaque && k.r == r && k.g == g && k.b == b;
    });
    if (found >= 0 && kept_tints[found].texture) return kept_tints[found].texture;
    if (found < 0) {
        found = tint_index.add(hash, 0, kept_tint_pixels, release_kept_tint);
        kept_tints[found] = {key, nullptr, 0};
    }
    if (++kept_tints[found].asks < asks_before_a_copy) return nullptr;
    // counted enough: the entry comes back holding the copy's pixels
    tint_index.remove(found, release_kept_tint);
    int at = tint_index.add(hash, static_cast<int64_t>(t->width) * t->height, kept_tint_pixels, release_kept_tint);
    if (at < 0) return nullptr;
    kept_tints[at] = {key, make_tinted(*t, key), asks_before_a_copy};
    return kept_tints[at].texture;
}

void forget_kept_copies(uint64_t serial)
{
    tint_index.remove_if([serial](int i) { return kept_tints[i].key.serial == serial; }, release_kept_tint);
    forget_turned_copies(serial);
}

void release_kept_copies()
{
    tint_index.remove_if([](int) { return true; }, release_kept_tint);
    release_turned_copies();
}
