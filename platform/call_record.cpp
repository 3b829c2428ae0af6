// The record behind test_record_hides_and_writes: a test reads from it what
// a player would see happen in which order as the program closes.
#include <string>

#include "platform/internal.h"
#include "platform/testing/test_hooks.h"

namespace {

bool recording = false;
std::string record;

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
