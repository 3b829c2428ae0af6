// Ogg Vorbis sounds, read from the file's bytes in memory. Short sounds are
// decoded whole at load; music with a loop region, or too long to hold, is
// decoded a chunk at a time while the mixer plays it.
#include <algorithm>
#include <cmath>
#include <cstring>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include "platform/kit_snd.h"
#include "platform/sound_internal.h"

// Frames decoded ahead of the mixer in one go while streaming.
constexpr int stream_chunk_frames = 4096;

struct SoundStream {
    std::vector<uint8_t> bytes;
    size_t read_pos = 0;
    OggVorbis_File file;
    std::vector<int16_t> chunk;   // stereo frames from chunk_first on
    int64_t chunk_first = 0;
    int64_t decode_next = 0;      // the frame the decoder hands out next
};

namespace {

SndLoopRegionReader loop_region_reader = nullptr;

size_t memory_read(void* dst, size_t size, size_t count, void* source)
{
    auto* s = static_cast<SoundStream*>(source);
    if (size == 0) return 0;
    size_t n = std::min(count, (s->bytes.size() - s->read_pos) / size);
    std::memcpy(dst, s->bytes.data() + s->read_pos, n * size);
    s->read_pos += n * size;
    return n;
}

int memory_seek(void* source, ogg_int64_t offset, int whence)
{
    auto* s = static_cast<SoundStream*>(source);
    int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<int64_t>(s->read_pos)
                                                               : static_cast<int64_t>(s->bytes.size());
    int64_t target = base + offset;
    if (target < 0 || target > static_cast<int64_t>(s->bytes.size())) return -1;
    s->read_pos = static_cast<size_t>(target);
    return 0;
}

long memory_tell(void* source) { return static_cast<long>(static_cast<SoundStream*>(source)->read_pos); }

int16_t to_sample(float v)
{
    // the same rounding and clipping as the library's own 16-bit output
    float s = std::floor(v * 32768.0f + 0.5f);
    return static_cast<int16_t>(std::clamp(s, -32768.0f, 32767.0f));
}

// Vorbis puts the right channel second for 2 and 4 channels and third
// (after the centre) for 3, 5 and more.
int right_channel_of(int channels)
{
    if (channels == 1) return 0;
    return channels == 2 || channels == 4 ? 1 : 2;
}

// Decodes up to max_frames more frames onto out; the number decoded, which
// is less only at the end of the stream or where it is damaged beyond use.
int64_t decode_frames(OggVorbis_File* file, std::vector<int16_t>* out, int64_t max_frames)
{
    int64_t got = 0;
    int failures = 0;
    while (got < max_frames) {
        float** pcm = nullptr;
        int bitstream = 0;
        int want = static_cast<int>(std::min<int64_t>(max_frames - got, stream_chunk_frames));
        long n = ov_read_float(file, &pcm, want, &bitstream);
        if (n == 0) break;
        if (n < 0) {
            // a hole is a lost page: go on after it, but a stream of nothing else is given up
            if (n == OV_HOLE && ++failures < 64) continue;
            break;
        }
        vorbis_info* info = ov_info(file, -1);
        if (!info || info->channels < 1) break;
        int right = right_channel_of(info->channels);
        for (long i = 0; i < n; ++i) {
            out->push_back(to_sample(pcm[0][i]));
            out->push_back(to_sample(pcm[right][i]));
        }
        got += n;
    }
    return got;
}

void close_stream(SoundStream* s)
{
    ov_clear(&s->file);
    delete s;
}

}  // namespace

void snd_set_loop_region_reader(SndLoopRegionReader reader) { loop_region_reader = reader; }

bool sound_decode_ogg(std::vector<uint8_t> bytes, SoundData* out)
{
    auto* s = new SoundStream;
    s->bytes = std::move(bytes);
    ov_callbacks callbacks = {memory_read, memory_seek, nullptr, memory_tell};
    if (ov_open_callbacks(s, &s->file, nullptr, 0, callbacks) != 0) {
        delete s;   // the library has already cleared what it opened
        return false;
    }
    vorbis_info* info = ov_info(&s->file, -1);
    int64_t total = ov_pcm_total(&s->file, -1);
    if (!info || info->channels < 1 || info->rate < sound_min_rate || info->rate > sound_max_rate || total <= 0) {
        close_stream(s);
        return false;
    }
    int rate = static_cast<int>(info->rate);

    int64_t loop_start = 0;
    int64_t loop_length = 0;
    bool has_region = false;
    vorbis_comment* comment = ov_comment(&s->file, -1);
    bool has_comments = comment && comment->comments > 0 && comment->user_comments && comment->comment_lengths;
    if (loop_region_reader &&
        loop_region_reader(has_comments ? comment->user_comments : nullptr,
                           has_comments ? comment->comment_lengths : nullptr, has_comments ? comment->comments : 0,
                           total, &loop_start, &loop_length) == 1) {
        // a region outside the sound is treated as none
        has_region = loop_start >= 0 && loop_start < total && loop_length > 0;
    }
    if (ov_pcm_tell(&s->file) != 0 && ov_pcm_seek(&s->file, 0) != 0) {
        close_stream(s);
        return false;
    }

    out->rate = rate;
    if (has_region || total > static_cast<int64_t>(sound_memory_max_seconds) * rate) {
        // decode the first chunk now, so a stream that cannot give one frame is refused at load
        s->chunk.reserve((stream_chunk_frames + 1) * 2);
        if (decode_frames(&s->file, &s->chunk, stream_chunk_frames) <= 0) {
            close_stream(s);
            return false;
        }
        s->decode_next = static_cast<int64_t>(s->chunk.size() / 2);
        out->frames = total;
        out->stream = s;
    } else {
        int64_t got = decode_frames(&s->file, &out->pcm, total);
        close_stream(s);
        if (got <= 0) return false;
        out->frames = got;
    }
    out->loop_start = 0;
    out->loop_end = out->frames;
    if (has_region) {
        out->loop_start = loop_start;
        out->loop_end = loop_length > out->frames - loop_start ? out->frames : loop_start + loop_length;
    }
    return true;
}

bool sound_stream_read_frame(SoundStream* s, int64_t frame, int16_t* left, int16_t* right)
{
    int64_t held = static_cast<int64_t>(s->chunk.size() / 2);
    if (frame < s->chunk_first || frame >= s->chunk_first + held) {
        if (frame == s->decode_next && held > 0) {
            // keep the last frame: the resampler may still need it beside the first new one
            int16_t last_l = s->chunk[(held - 1) * 2];
            int16_t last_r = s->chunk[(held - 1) * 2 + 1];
            s->chunk.clear();
            s->chunk.push_back(last_l);
            s->chunk.push_back(last_r);
            s->chunk_first = s->decode_next - 1;
        } else {
            if (frame != s->decode_next && ov_pcm_seek(&s->file, frame) != 0) return false;
            s->chunk.clear();
            s->chunk_first = frame;
            s->decode_next = frame;
        }
        s->decode_next += decode_frames(&s->file, &s->chunk, stream_chunk_frames);
        held = static_cast<int64_t>(s->chunk.size() / 2);
        if (frame >= s->chunk_first + held) return false;
    }
    size_t i = static_cast<size_t>(frame - s->chunk_first) * 2;
    *left = s->chunk[i];
    *right = s->chunk[i + 1];
    return true;
}

void sound_stream_close(SoundStream* stream) { close_stream(stream); }
