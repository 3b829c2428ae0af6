// RIFF WAVE files in every encoding SDL's reader knows: PCM of 8, 16, 24
// and 32 bits, 32-bit float, IMA and Microsoft ADPCM, mu-law and A-law. SDL
// decodes; here we add what it leaves out (the loop region of the "smpl"
// chunk, and a frame that does not fit its block) and bring the samples to
// the 16-bit stereo the mixer takes.
#include <SDL2/SDL.h>

#include <climits>
#include <cstring>

#include "platform/sound_internal.h"

namespace {

constexpr uint16_t wave_format_pcm = 1;
constexpr uint16_t wave_format_float = 3;
constexpr uint16_t wave_format_alaw = 6;
constexpr uint16_t wave_format_mulaw = 7;
constexpr uint16_t wave_format_extensible = 0xFFFE;

uint32_t read_u32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

uint16_t read_u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

struct WaveChunks {
    bool cut_short = false;          // a format or data chunk claims more than the file holds
    bool frames_fit_blocks = true;
    int64_t loop_start = -1;   // the first loop of "smpl": first frame and one past the last
    int64_t loop_end = -1;
};

// SDL accepts a block of plain samples smaller than one frame (three
// channels in a two-byte block): every frame would then be read skewed.
bool frames_fit_blocks(const uint8_t* p, uint32_t size)
{
    if (size < 16) return true;   // SDL refuses such a format itself
    uint16_t tag = read_u16(p);
    // the extensible header names its real format in the first two bytes of the sub-format GUID
    if (tag == wave_format_extensible && size >= 26) tag = read_u16(p + 24);
    if (tag != wave_format_pcm && tag != wave_format_float && tag != wave_format_alaw && tag != wave_format_mulaw)
        return true;   // the compressed formats have blocks of their own, which SDL checks
    int channels = read_u16(p + 2);
    int block_align = read_u16(p + 12);
    int bits = read_u16(p + 14);
    return block_align >= channels * ((bits + 7) / 8);
}

// Only what SDL does not look at, and format or data chunks that claim
// more than the file holds: SDL would allocate the claimed size before it
// finds the file too short. Another chunk cut short ends the walk.
WaveChunks scan_chunks(const std::vector<uint8_t>& bytes)
{
    WaveChunks chunks;
    const uint8_t* b = bytes.data();
    const size_t size = bytes.size();
    size_t pos = 12;
    while (pos + 8 <= size) {
        const uint8_t* chunk = b + pos;
        uint32_t chunk_size = read_u32(chunk + 4);
        size_t body = pos + 8;
        if (chunk_size > size - body) {
            chunks.cut_short = std::memcmp(chunk, "fmt ", 4) == 0 || std::memcmp(chunk, "data", 4) == 0;
            break;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            chunks.frames_fit_blocks = frames_fit_blocks(b + body, chunk_size);
        } else if (std::memcmp(chunk, "smpl", 4) == 0 && chunk_size >= 36 + 24 && read_u32(b + body + 28) >= 1) {
            // the loop's end is the last frame played, so the region ends after it
            chunks.loop_start = read_u32(b + body + 36 + 8);
            chunks.loop_end = static_cast<int64_t>(read_u32(b + body + 36 + 12)) + 1;
        }
        pos = body + chunk_size + (chunk_size & 1);
    }
    return chunks;
}

// 16-bit samples in one or two channels are what the mixer takes, and 8-bit
// ones widen exactly by a shift: neither goes through SDL's converter, whose
// round trip through float would move full-scale samples by one step.
bool widen_by_hand(const SDL_AudioSpec& spec, const uint8_t* samples, int64_t frames, SoundData* out)
{
    if ((spec.format != AUDIO_S16LSB && spec.format != AUDIO_U8) || spec.channels > 2) return false;
    const int channels = spec.channels;
    out->pcm.resize(static_cast<size_t>(frames) * 2);
    for (int64_t i = 0; i < frames; ++i) {
        int16_t s[2];
        for (int c = 0; c < channels; ++c) {
            int64_t at = i * channels + c;
            s[c] = spec.format == AUDIO_U8 ? static_cast<int16_t>((samples[at] - 128) * 256)
                                           : static_cast<int16_t>(read_u16(samples + at * 2));
        }
        out->pcm[static_cast<size_t>(i) * 2] = s[0];
        out->pcm[static_cast<size_t>(i) * 2 + 1] = channels == 2 ? s[1] : s[0];
    }
    return true;
}

// Wider samples, float samples and more than two channels: SDL's converter
// brings them to 16-bit stereo at the same rate (the mixer resamples).
bool convert_with_sdl(const SDL_AudioSpec& spec, const uint8_t* samples, uint32_t length, SoundData* out)
{
    SDL_AudioStream* stream = SDL_NewAudioStream(spec.format, spec.channels, spec.freq, AUDIO_S16SYS, 2, spec.freq);
    if (!stream) return false;
    bool ok = SDL_AudioStreamPut(stream, samples, static_cast<int>(length)) == 0 && SDL_AudioStreamFlush(stream) == 0;
    int available = ok ? SDL_AudioStreamAvailable(stream) : 0;
    int64_t frames = available / 4;
    if (ok && frames > 0) {
        out->pcm.resize(static_cast<size_t>(frames) * 2);
        ok = SDL_AudioStreamGet(stream, out->pcm.data(), static_cast<int>(frames * 4)) == frames * 4;
    }
    SDL_FreeAudioStream(stream);
    out->frames = ok ? frames : 0;
    return ok && frames > 0;
}

}  // namespace

bool sound_decode_wav(const std::vector<uint8_t>& bytes, SoundData* out)
{
    if (bytes.size() < 12 || bytes.size() > static_cast<size_t>(INT_MAX)) return false;
    WaveChunks chunks = scan_chunks(bytes);
    if (chunks.cut_short || !chunks.frames_fit_blocks) return false;

    // sound data cut short is a damaged data set, not one to guess at; a
    // RIFF size that disagrees with the chunks is a common slip of sound
    // editors and does no harm
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!source) return false;
    SDL_AudioSpec spec;
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(source, 1, &spec, &samples, &length)) return false;

    bool ok = spec.freq >= sound_min_rate && spec.freq <= sound_max_rate && spec.channels >= 1;
    int frame_bytes = spec.channels * static_cast<int>(SDL_AUDIO_BITSIZE(spec.format)) / 8;
    int64_t frames = ok && frame_bytes > 0 ? length / frame_bytes : 0;
    ok = ok && frames > 0;
    if (ok) {
        out->rate = spec.freq;
        if (widen_by_hand(spec, samples, frames, out)) out->frames = frames;
        else ok = convert_with_sdl(spec, samples, length, out);
    }
    SDL_FreeWAV(samples);
    if (!ok) return false;

    out->loop_start = 0;
    out->loop_end = out->frames;
    if (chunks.loop_start >= 0 && chunks.loop_start < chunks.loop_end && chunks.loop_end <= out->frames) {
        out->loop_start = chunks.loop_start;
        out->loop_end = chunks.loop_end;
    }
    return true;
}
