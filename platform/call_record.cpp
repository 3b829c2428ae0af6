// The records behind test_record_hides_and_writes (what a player would see
// happen in which order as the program closes) and test_set_draw_recorder
// (what the game asks the kit to draw and play, frame by frame).
#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/internal.h"
#include "platform/testing/test_hooks.h"

namespace {

bool recording = false;
std::string record;
TestDrawRecorder draw_recorder = nullptr;

}  // namespace

void record_kit_call(const char* what, const char* path)
{
    if (!recording) return;
    record += what;
    if (path) {
        record += ' ';
        record += path;
    }
    record += '\n';
}

void test_record_hides_and_writes(int enabled)
{
    recording = enabled != 0;
    record.clear();
}

const char* test_recorded_hides_and_writes() { return record.c_str(); }

void test_set_draw_recorder(TestDrawRecorder recorder) { draw_recorder = recorder; }

bool draws_recorded() { return draw_recorder != nullptr; }

void record_draw(const char* format, ...)
{
    if (!draw_recorder) return;
    char line[768];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    draw_recorder(line);
}
