// RIFF WAVE files: uncompressed PCM, 8 or 16 bits, mono or stereo, any rate.
// Parsed by hand so that every size read from the file is checked against
// the bytes that are really there.
#include <cstring>

#include "platform/sound_internal.h"

namespace {

constexpr uint16_t wave_format_pcm = 1;
constexpr uint16_t wave_format_extensible = 0xFFFE;

uint32_t read_u32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

uint16_t read_u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

struct WaveFormat {
    bool found = false;
    int channels = 0;
    int rate = 0;
    int bits = 0;
    int block_align = 0;
};

bool parse_format(const uint8_t* p, uint32_t size, WaveFormat* f)
{
    if (size < 16) return false;
    uint16_t tag = read_u16(p);
    // the extensible header names its real format in the first two bytes of the sub-format GUID
    if (tag == wave_format_extensible) {
        if (size < 40) return false;
        tag = read_u16(p + 24);
    }
    if (tag != wave_format_pcm) return false;
    f->channels = read_u16(p + 2);
    uint32_t rate = read_u32(p + 4);
    f->block_align = read_u16(p + 12);
    f->bits = read_u16(p + 14);
    if (f->channels < 1 || f->channels > 2) return false;
    if (f->bits != 8 && f->bits != 16) return false;
    if (rate < static_cast<uint32_t>(sound_min_rate) || rate > static_cast<uint32_t>(sound_max_rate)) return false;
    f->rate = static_cast<int>(rate);
    // a block smaller than one frame would make frames overlap; a larger one is padding we skip
    if (f->block_align < f->channels * f->bits / 8) return false;
    f->found = true;
    return true;
}

}  // namespace

bool sound_decode_wav(const std::vector<uint8_t>& bytes, SoundData* out)
{
    const size_t size = bytes.size();
    const uint8_t* b = bytes.data();
    if (size < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) return false;

    WaveFormat format;
    const uint8_t* data = nullptr;
    uint32_t data_size = 0;
    int64_t smpl_start = -1;
    int64_t smpl_end = -1;
    size_t pos = 12;
    while (pos + 8 <= size) {
        const uint8_t* chunk = b + pos;
        uint32_t chunk_size = read_u32(chunk + 4);
        size_t body = pos + 8;
        // a chunk that claims more than the file holds means the file was cut short
        if (chunk_size > size - body) return false;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (!parse_format(b + body, chunk_size, &format)) return false;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = b + body;
            data_size = chunk_size;
        } else if (std::memcmp(chunk, "smpl", 4) == 0 && chunk_size >= 36 + 24 && read_u32(b + body + 28) >= 1) {
            // the first sample loop; its end is the last frame played, so the region ends after it
            smpl_start = read_u32(b + body + 36 + 8);
            smpl_end = static_cast<int64_t>(read_u32(b + body + 36 + 12)) + 1;
        }
        pos = body + chunk_size + (chunk_size & 1);
    }
    if (!format.found || !data) return false;

    int64_t frames = data_size / format.block_align;
    if (frames <= 0) return false;
    out->rate = format.rate;
    out->frames = frames;
    out->pcm.resize(static_cast<size_t>(frames) * 2);
    for (int64_t i = 0; i < frames; ++i) {
        const uint8_t* frame = data + i * format.block_align;
        int16_t s[2] = {0, 0};
        for (int c = 0; c < format.channels; ++c) {
            if (format.bits == 8) s[c] = static_cast<int16_t>((frame[c] - 128) * 256);
            else s[c] = static_cast<int16_t>(read_u16(frame + c * 2));
        }
        out->pcm[i * 2] = s[0];
        out->pcm[i * 2 + 1] = format.channels == 2 ? s[1] : s[0];
    }
    out->loop_start = 0;
    out->loop_end = frames;
    if (smpl_start >= 0 && smpl_start < smpl_end && smpl_end <= frames) {
        out->loop_start = smpl_start;
        out->loop_end = smpl_end;
    }
    return true;
}
