// Arbitrary bytes through the sound decoders (WAV and Ogg Vorbis, held in
// memory or streamed) must be refused or decoded, never crash or hang.
#include <cstddef>
#include <cstdint>

#include "platform/kit_snd.h"
#include "platform/testing/test_hooks.h"

namespace {

// A loop region makes Ogg music streamed, so that path gets its share.
int fixed_loop_region(const char* const*, const int*, int, int64_t, int64_t* loop_start, int64_t* loop_length)
{
    *loop_start = 100;
    *loop_length = 3000;
    return 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    snd_set_loop_region_reader(size % 2 == 0 ? fixed_loop_region : nullptr);
    test_sound_decode(data, size);
    return 0;
}
