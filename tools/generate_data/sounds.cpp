// Sound effects as short synthesised WAV files, one distinct tone per file,
// and the music tracks as Ogg Vorbis with loop tags.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <vorbis/vorbisenc.h>

#include "core/assets/asset_lists.h"
#include "generator.h"

namespace {

// One rate serves both the WAV headers and the Vorbis encoder, so every sample count below is in
// units of 1/22050 s.
constexpr int sample_rate = 22050;
constexpr double pi = 3.14159265358979323846;

// Writes the low byte first, as RIFF fields are little-endian; bits above 16 are dropped, so
// 0x1234 becomes 34 12.
void put_u16(std::vector<uint8_t>* out, uint32_t v)
{
    out->push_back(static_cast<uint8_t>(v));
    out->push_back(static_cast<uint8_t>(v >> 8));
}

// Low half, then high half, giving four little-endian bytes.
void put_u32(std::vector<uint8_t>* out, uint32_t v)
{
    put_u16(out, v & 0xFFFF);
    put_u16(out, v >> 16);
}

// Copies exactly four characters and no terminator, so the tag must be at least four characters
// long.
void put_tag(std::vector<uint8_t>* out, const char* tag)
{
    out->insert(out->end(), tag, tag + 4);
}

// Tone number n: its own pitch and waveform, decaying over the sound.
std::vector<uint8_t> synthesise_effect(int n, bool loop)
{
    // A looping effect is 11025 samples (half a second); any other is 4410 (a fifth of a second).
    int samples = loop ? sample_rate / 2 : sample_rate / 5;
    // Rises n % 36 semitones above 180 Hz, then multiplies by 1 + n / 36; for example, n = 12
    // gives 360 Hz and n = 40 gives about 453.6 Hz.
    double frequency = 180.0 * std::pow(2.0, (n % 36) / 12.0) * (1 + n / 36);
    std::vector<uint8_t> out;
    put_tag(&out, "RIFF");
    // The chunk size is the 36 header bytes after this field plus two bytes per 16-bit mono
    // sample.
    put_u32(&out, 36 + samples * 2);
    put_tag(&out, "WAVE");
    put_tag(&out, "fmt ");
    put_u32(&out, 16);
    // Format 1 (integer PCM), one channel.
    put_u16(&out, 1);
    put_u16(&out, 1);
    put_u32(&out, sample_rate);
    // The byte rate and block align assume two bytes per frame, matching 16 bits and one channel.
    put_u32(&out, sample_rate * 2);
    put_u16(&out, 2);
    put_u16(&out, 16);
    put_tag(&out, "data");
    put_u32(&out, samples * 2);
    for (int i = 0; i < samples; ++i) {
        double t = static_cast<double>(i) / sample_rate;
        // The fraction of the current cycle, in [0, 1).
        double phase = std::fmod(t * frequency, 1.0);
        // n % 3 picks the shape: a sine, a square at ±0.6, or a sawtooth from -1 to 1.
        double wave = n % 3 == 0 ? std::sin(2 * pi * phase) : n % 3 == 1 ? (phase < 0.5 ? 0.6 : -0.6)
                                                                         : 2 * phase - 1;
        // A non-looping effect fades linearly to silence; a looping one keeps a flat level.
        double envelope = loop ? 1.0 : 1.0 - static_cast<double>(i) / samples;
        // A peak of 12000 stays inside the int16 range; the cast to uint16 keeps the
        // two's-complement bits for writing.
        auto value = static_cast<int16_t>(wave * envelope * 12000);
        put_u16(&out, static_cast<uint16_t>(value));
    }
    return out;
}

void add_sounds(const SoundList& list, std::vector<std::string>* paths, std::set<std::string>* seen)
{
    // The set drops repeated paths, keeping each first occurrence, so a path's index depends on
    // the order of the lists.
    for (int i = 0; i < list.count; ++i)
        if (seen->insert(list.entries[i].path).second)
            paths->push_back(list.entries[i].path);
}

// With force set, ogg_stream_flush also emits a partly filled page; otherwise only full pages come
// out. It returns true in every case.
bool flush_pages(ogg_stream_state* stream, std::vector<uint8_t>* out, bool force)
{
    ogg_page page;
    while (force ? ogg_stream_flush(stream, &page) : ogg_stream_pageout(stream, &page)) {
        out->insert(out->end(), page.header, page.header + page.header_len);
        out->insert(out->end(), page.body, page.body + page.body_len);
    }
    return true;
}

// Two seconds of a short arpeggio; the loop region leaves out the first half second.
bool encode_music(int track, std::vector<uint8_t>* out)
{
    const int samples = sample_rate * 2;
    // With 44100 samples, LOOPSTART is 11025 and LOOPLENGTH is 33075.
    const int loop_start = sample_rate / 2;
    out->clear();
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, sample_rate, 0.0f) != 0) {
        vorbis_info_clear(&info);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    char value[32];
    std::snprintf(value, sizeof value, "%d", loop_start);
    vorbis_comment_add_tag(&comment, "LOOPSTART", value);
    std::snprintf(value, sizeof value, "%d", samples - loop_start);
    vorbis_comment_add_tag(&comment, "LOOPLENGTH", value);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // a fixed serial number keeps the bytes the same on every run
    ogg_stream_init(&stream, 0x4D470000 + track);
    ogg_packet header, header_comment, header_code;
    vorbis_analysis_headerout(&dsp, &comment, &header, &header_comment, &header_code);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &header_comment);
    ogg_stream_packetin(&stream, &header_code);
    // This forced flush ends the header pages, so the audio packets start on a fresh page.
    flush_pages(&stream, out, true);

    const double notes[4] = {1.0, 1.25, 1.5, 2.0};
    // The base note is 110 Hz raised by track % 12 semitones; track 3 gives about 130.8 Hz.
    double base = 110.0 * std::pow(2.0, (track % 12) / 12.0);
    const int chunk = 1024;
    for (int done = 0;; done += chunk) {
        // After 43 full chunks (44032 samples) comes one of 68, then n goes to zero or below and
        // vorbis_analysis_wrote(0) marks the end of the stream.
        int n = std::min(chunk, samples - done);
        if (n <= 0) {
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, n);
            for (int i = 0; i < n; ++i) {
                int s = done + i;
                // The note changes every 5512 samples (about a quarter second), cycling the four
                // ratios about twice over the clip.
                double frequency = base * notes[(s / (sample_rate / 4)) % 4];
                // The phase comes from the absolute sample index s, so consecutive chunks join
                // without a jump.
                buffer[0][i] = static_cast<float>(0.3 * std::sin(2 * pi * frequency * s / sample_rate));
            }
            vorbis_analysis_wrote(&dsp, n);
        }
        // Blocks are drained after every write; the end-of-stream call lets the final blocks out
        // before the loop breaks.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                flush_pages(&stream, out, false);
            }
        }
        if (n <= 0)
            break;
    }
    // Writes the last, partly filled page.
    flush_pages(&stream, out, true);
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return true;
}

}   // namespace

bool generate_sounds(const std::string& root)
{
    std::vector<std::string> paths;
    std::set<std::string> seen;
    add_sounds(common_sound_list, &paths, &seen);
    for (int set = 1; set <= 2; ++set)
        add_sounds(standard_set_sound_list(set), &paths, &seen);
    const int areas[] = {1, 2, 3, 4, 5, 6, 7, 8, 201};
    for (int area : areas)
        add_sounds(area_sound_list(area), &paths, &seen);
    for (int stage = 1; stage <= 210; ++stage)
        add_sounds(boss_sound_list(stage), &paths, &seen);
    for (size_t i = 0; i < paths.size(); ++i) {
        // Only paths containing "vernia" are made as half-second looping tones.
        bool loop = paths[i].find("vernia") != std::string::npos;
        // The tone comes from the path's position in the deduplicated list.
        std::vector<uint8_t> wav = synthesise_effect(static_cast<int>(i), loop);
        // Stops at the first failed write; files already written remain in place.
        if (!write_output_file(root, paths[i], wav.data(), wav.size()))
            return false;
    }
    std::vector<uint8_t> ogg;
    for (int track = 0; track < music_file_count; ++track) {
        // The same buffer is reused for every track, and encode_music clears it first.
        if (!encode_music(track, &ogg) || !write_output_file(root, music_files[track], ogg.data(), ogg.size())) {
            std::fprintf(stderr, "generate_data: cannot encode %s\n", music_files[track]);
            return false;
        }
    }
    return true;
}
