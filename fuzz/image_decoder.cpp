// Feeds arbitrary bytes to the picture decoder: any file a player's data
// folder could hold must give a picture or a refusal, never a crash.
#include <cstddef>
#include <cstdint>

#include "platform/image_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DecodedImage image;
    if (decode_image(data, size, &image)) {
        // a decoded picture always holds exactly its pixels
        if (image.width <= 0 || image.height <= 0 ||
            image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
            __builtin_trap();
        }
    }
    return 0;
}
