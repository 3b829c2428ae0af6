// The index behind the kit's kept copies: a fixed table of entries found by
// the hash of their key, in the order of their last use, held within a
// budget of pixels. What an entry holds lives in the caller's own array of
// the same size; the table only says which index to use or to let go.
#pragma once

#include <cstdint>

template <int Capacity>
struct KeptTable {
    static constexpr int bucket_count = Capacity * 2;
    bool live[Capacity] = {};
    uint64_t hash[Capacity] = {};
    int64_t pixels[Capacity] = {};
    int chain[Capacity] = {};                 // next entry of the same bucket
    int newer[Capacity] = {}, older[Capacity] = {};
    int bucket[bucket_count] = {};
    int free_stack[Capacity] = {};            // entries not live, taken from the top
    int free_count = 0;
    int newest = -1, oldest = -1;
    int64_t pixels_held = 0;
    bool ready = false;

    void ready_table()
    {
        if (ready) return;
        for (int& b : bucket) b = -1;
        for (int i = 0; i < Capacity; ++i) free_stack[i] = Capacity - 1 - i;
        free_count = Capacity;
        ready = true;
    }

    int bucket_of(uint64_t h) const { return static_cast<int>(h % bucket_count); }

    void unlink(int i)
    {
        if (newer[i] >= 0) older[newer[i]] = older[i];
        else newest = older[i];
        if (older[i] >= 0) newer[older[i]] = newer[i];
        else oldest = newer[i];
    }

    void link_newest(int i)
    {
        newer[i] = -1;
        older[i] = newest;
        if (newest >= 0) newer[newest] = i;
        newest = i;
        if (oldest < 0) oldest = i;
    }

    // The entry whose key `same(index)` accepts, now the most recently used; -1 when none.
    template <class Same>
    int find(uint64_t h, Same same)
    {
        ready_table();
        for (int i = bucket[bucket_of(h)]; i >= 0; i = chain[i]) {
            if (hash[i] != h || !same(i)) continue;
            if (newest != i) {
                unlink(i);
                link_newest(i);
            }
            return i;
        }
        return -1;
    }

    // Takes entry i out of the table; `release(i)` frees what it holds.
    template <class Release>
    void remove(int i, Release release)
    {
        int* at = &bucket[bucket_of(hash[i])];
        while (*at != i) at = &chain[*at];
        *at = chain[i];
        unlink(i);
        live[i] = false;
        pixels_held -= pixels[i];
        free_stack[free_count++] = i;
        release(i);
    }

    // A free entry for a new key of `size` pixels, the least recently used
    // let go while the table is full or the budget would be passed; -1 when
    // the copy alone is over the budget.
    template <class Release>
    int add(uint64_t h, int64_t size, int64_t budget, Release release)
    {
        ready_table();
        if (size > budget) return -1;
        while (free_count == 0 || pixels_held + size > budget) remove(oldest, release);
        int free_entry = free_stack[--free_count];
        live[free_entry] = true;
        hash[free_entry] = h;
        pixels[free_entry] = size;
        pixels_held += size;
        int b = bucket_of(h);
        chain[free_entry] = bucket[b];
        bucket[b] = free_entry;
        link_newest(free_entry);
        return free_entry;
    }

    template <class Doomed, class Release>
    void remove_if(Doomed doomed, Release release)
    {
        for (int i = 0; i < Capacity; ++i)
            if (live[i] && doomed(i)) remove(i, release);
    }
};

// Mixes the words of a key into one hash.
inline uint64_t kept_hash_mix(uint64_t h, uint64_t word)
{
    h ^= word + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h * 0xBF58476D1CE4E5B9ull;
}
