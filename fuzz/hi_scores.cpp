// Arbitrary bytes as the six hi-score files (one piece per file, see
// option_files.h). Each hi-score must come out as the number its file holds
// when that number is well formed and fits an int, or 0 otherwise; and each
// one written back by save_hiscore must read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/settings/options.h"
#include "core/world/scene_state.h"
#include "fuzz/option_files.h"

namespace {

using namespace fuzz_options;

constexpr int extra_slot = 5;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    make_scratch_folder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::vector<std::string> names = {"score0", "score1", "score2", "score3", "score4", "score5"};
    enter_scratch_folder();
    std::vector<bool> present;
    std::vector<std::string> text = write_option_files(data, size, names, &present);

    for (int& score : hi_scores) score = -7;   // every entry must be set by the read
    load_hi_scores();
    int read[hi_score_count];
    for (int i = 0; i < hi_score_count; ++i) {
        int want = 0;
        field_number(present[i], text[i], &want);
        check(hi_scores[i] == want);
        read[i] = hi_scores[i];
    }

    // one file per difficulty 0-4, the extra area's apart
    for (int i = 0; i < hi_score_count; ++i) {
        difficulty = static_cast<short>(i == extra_slot ? 2 : i);
        save_hiscore(i == extra_slot);
    }
    for (int& score : hi_scores) score = -7;
    load_hi_scores();
    for (int i = 0; i < hi_score_count; ++i) check(hi_scores[i] == read[i]);
    leave_scratch_folder();
    return 0;
}
