// The runtime pieces whose exact results the game's recorded runs rely on.
#include "platform/kit_sys.h"

namespace {
uint32_t rand_state = 1;
}

int sys_rand()
{
    rand_state = rand_state * 214013u + 2531011u;
    return static_cast<int>((rand_state >> 16) & 0x7FFF);
}

void sys_srand(unsigned int seed) { rand_state = seed; }

uint32_t sys_get_rand_state() { return rand_state; }

void sys_set_rand_state(uint32_t state) { rand_state = state; }

int sys_mbclen(const unsigned char* c)
{
    // Shift-JIS lead bytes; the text code relies on 2 for the first byte of
    // a UTF-8 three-byte character too (0xE0-0xEF lie in the second range).
    unsigned char b = *c;
    if ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) return 2;
    return 1;
}

int sys_utf8_len(const unsigned char* c)
{
    unsigned char b = *c;
    int n = 1;
    if (b >= 0xF0 && b <= 0xF4) n = 4;
    else if (b >= 0xE0) n = (b <= 0xEF) ? 3 : 1;
    else if (b >= 0xC2 && b <= 0xDF) n = 2;
    // a truncated or malformed sequence counts as one byte so a walk never skips the terminator
    for (int i = 1; i < n; ++i) {
        if ((c[i] & 0xC0) != 0x80) return 1;
    }
    return n;
}
