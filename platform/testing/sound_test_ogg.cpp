// Writes Ogg Vorbis files for the tests, which may not use the encoder
// themselves and need music with and without loop tags.
#include <cstdio>
#include <string>

#include <vorbis/vorbisenc.h>

#include "platform/testing/test_hooks.h"

namespace {

// True only when the page's header and then its body were both written in full; a short header
// write skips the body.
bool write_page(FILE* f, const ogg_page& page)
{
    return std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), f) == static_cast<size_t>(page.header_len) &&
           std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), f) == static_cast<size_t>(page.body_len);
}

void add_comments(vorbis_comment* vc, const char* comments)
{
    // Each non-empty line becomes one user comment, so "A=1\n\nB=2\n" adds "A=1" and "B=2";
    // nullptr adds none.
    if (!comments) return;
    std::string all(comments);
    size_t start = 0;
    while (start < all.size()) {
        size_t end = all.find('\n', start);
        if (end == std::string::npos) end = all.size();
        std::string line = all.substr(start, end - start);
        if (!line.empty()) vorbis_comment_add(vc, line.c_str());
        start = end + 1;
    }
}

}  // namespace

int test_sound_write_ogg(const char* path, const int16_t* pcm, int frames, int channels, int rate, const char* comments)
{
    // Only mono or stereo is taken; a rate the encoder refuses fails at the VBR set-up below.
    if (!path || !pcm || frames <= 0 || channels < 1 || channels > 2) return -1;
    FILE* f = std::fopen(path, "wb");
    if (!f) return -1;

    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, rate, 0.5f) != 0) {
        vorbis_info_clear(&vi);
        std::fclose(f);
        return -1;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    add_comments(&vc, comments);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1);

    bool ok = true;
    ogg_packet header;
    ogg_packet header_comments;
    ogg_packet header_code;
    // The three header packets must lead the stream, and the flush puts them on pages of their own
    // before any audio.
    vorbis_analysis_headerout(&vd, &vc, &header, &header_comments, &header_code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &header_comments);
    ogg_stream_packetin(&os, &header_code);
    ogg_page page;
    while (ok && ogg_stream_flush(&os, &page) != 0) ok = write_page(f, page);

    constexpr int block = 1024;
    // The loop runs one pass past the last samples: for 2500 frames it feeds 1024, 1024 and 452,
    // then a pass with n 0 that ends the stream, and done becomes 2501 to stop.
    for (int done = 0; ok && done <= frames;) {
        int n = frames - done < block ? frames - done : block;
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&vd, n);
            for (int i = 0; i < n; ++i) {
                // Interleaved 16-bit samples become per-channel floats, -32768 giving -1.0.
                for (int c = 0; c < channels; ++c) buffer[c][i] = pcm[(done + i) * channels + c] / 32768.0f;
            }
        }
        vorbis_analysis_wrote(&vd, n);   // 0 marks the end of the stream
        done += n > 0 ? n : 1;
        // Every finished block is drained here; pageout writes only full pages, and the last flush
        // below writes the rest.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet) == 1) {
                ogg_stream_packetin(&os, &packet);
                while (ok && ogg_stream_pageout(&os, &page) != 0) ok = write_page(f, page);
            }
        }
    }
    while (ok && ogg_stream_flush(&os, &page) != 0) ok = write_page(f, page);

    // Freed in the reverse order of set-up, the info last since the dsp state was made from it.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    // The file is closed even after a failed write, and a failed close also fails the call.
    ok = std::fclose(f) == 0 && ok;
    return ok ? 0 : -1;
}
