// The shared handle table of pictures, surfaces and sounds.
#include "platform/internal.h"

namespace {

constexpr int max_handles = 1 << 16;

struct HandleSlot {
    HandleKind kind;
    int payload;
};

HandleSlot slots[max_handles];
int next_free_hint = 1;

// A handle's slot; slot 0 stays unused so 0 is never a valid handle, and
// every valid handle is positive, so -1 is never one either.
HandleSlot* slot_of(int handle)
{
    if (handle <= 0 || handle >= max_handles) return nullptr;
    HandleSlot* s = &slots[handle];
    return s->kind == HandleKind::free_slot ? nullptr : s;
}

}  // namespace

int handle_create(HandleKind kind, int payload)
{
    for (int pass = 0; pass < 2; ++pass) {
        int start = pass == 0 ? next_free_hint : 1;
        for (int h = start; h < max_handles; ++h) {
            if (slots[h].kind == HandleKind::free_slot) {
                slots[h] = {kind, payload};
                next_free_hint = h + 1;
                return h;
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
    *s = {HandleKind::free_slot, 0};
    if (handle < next_free_hint) next_free_hint = handle;
}

int handle_count_live()
{
    int n = 0;
    for (int h = 1; h < max_handles; ++h) n += slots[h].kind != HandleKind::free_slot;
    return n;
}
