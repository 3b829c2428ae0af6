// The shared handle table of pictures, surfaces and sounds.
//
// A handle is a slot index in its low 16 bits and the slot's generation
// above them. Freeing a slot moves its generation on, so a handle kept after
// its picture was deleted never names the picture loaded into the slot next:
// it stays dead, and a reload always answers a number not seen before (until
// the 15-bit generation wraps after 32768 reuses of one slot).
#include "platform/internal.h"

namespace {

constexpr int index_bits = 16;
constexpr int max_handles = handle_table_size;
static_assert(max_handles == 1 << index_bits);
constexpr int index_mask = max_handles - 1;
constexpr int generation_mask = 0x7FFF;   // keeps every handle positive

struct HandleSlot {
    HandleKind kind;
    int payload;
    int generation;
};

HandleSlot slots[max_handles];
int next_free_hint = 1;

int handle_of(int index) { return slots[index].generation << index_bits | index; }

// A handle's slot; slot 0 stays unused so 0 is never a valid handle, and
// every valid handle is positive, so -1 is never one either.
HandleSlot* slot_of(int handle)
{
    if (handle <= 0) return nullptr;
    int index = handle & index_mask;
    if (index == 0) return nullptr;
    HandleSlot* s = &slots[index];
    if (s->kind == HandleKind::free_slot || handle_of(index) != handle) return nullptr;
    return s;
}

}  // namespace

int handle_create(HandleKind kind, int payload)
{
    for (int pass = 0; pass < 2; ++pass) {
        int start = pass == 0 ? next_free_hint : 1;
        for (int h = start; h < max_handles; ++h) {
            if (slots[h].kind == HandleKind::free_slot) {
                slots[h].kind = kind;
                slots[h].payload = payload;
                next_free_hint = h + 1;
                return handle_of(h);
            }
        }
    }
    return -1;
}

HandleKind handle_kind(int handle)
{
    HandleSlot* s = slot_of(handle);
    return s ? s->kind : HandleKind::free_slot;
}

int handle_payload(int handle)
{
    HandleSlot* s = slot_of(handle);
    return s ? s->payload : -1;
}

void handle_release(int handle)
{
    HandleSlot* s = slot_of(handle);
    if (!s) return;
    int index = handle & index_mask;
    *s = {HandleKind::free_slot, 0, (s->generation + 1) & generation_mask};
    if (index < next_free_hint) next_free_hint = index;
}

int handle_count_live()
{
    int n = 0;
    for (int h = 1; h < max_handles; ++h) n += slots[h].kind != HandleKind::free_slot;
    return n;
}

int handle_at(int index)
{
    if (index <= 0 || index >= max_handles || slots[index].kind == HandleKind::free_slot) return 0;
    return handle_of(index);
}
