// Which decoder a sound file goes to, decided by its first bytes: the game's
// file names do not always say what is inside.
#include <cstring>

#include "platform/sound_internal.h"

bool sound_decode(std::vector<uint8_t> bytes, SoundData* out)
{
    *out = SoundData{};
    bool ok = false;
    if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 && std::memcmp(bytes.data() + 8, "WAVE", 4) == 0) {
        ok = sound_decode_wav(bytes, out);
    } else if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
        ok = sound_decode_ogg(std::move(bytes), out);
    }
    if (!ok) sound_free_data(out);
    return ok;
}

void sound_free_data(SoundData* data)
{
    if (data->stream) sound_stream_close(data->stream);
    *data = SoundData{};
}

bool sound_read_frame(SoundData* data, int64_t frame, int16_t* left, int16_t* right)
{
    if (frame < 0 || frame >= data->frames) return false;
    if (data->stream) return sound_stream_read_frame(data->stream, frame, left, right);
    *left = data->pcm[static_cast<size_t>(frame) * 2];
    *right = data->pcm[static_cast<size_t>(frame) * 2 + 1];
    return true;
}
