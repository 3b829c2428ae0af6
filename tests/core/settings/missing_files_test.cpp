// A data file the game cannot load is named once on stderr with its path
// and the reason, whichever loader asked for it and however often.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/settings/balance.h"
#include "core/settings/options.h"
#include "core/stage/fmf_map.h"
#include "platform/kit_file.h"
#include "platform/testing/test_hooks.h"
#include "support/temp_folder.h"

namespace {

bool load_map(const char* path)
{
    FmfMap map{};
    bool loaded = load_fmf_map(map, path);
    release_fmf_map(map);
    return loaded;
}

}  // namespace

TEST(MissingFiles, EachFileThatFailsIsNamedOnceWithItsPathAndReason)
{
    struct Case {
        const char* what;
        std::function<void()> load;
        const char* line;
    } cases[] = {
        {"language list", [] { load_language_list(); },
         "MARLINGROVE: text file data/txt/setting.txt could not be loaded: the file is missing or cannot be read\n"},
        {"balance table", [] { load_balance(); },
         "MARLINGROVE: text file data/balance.txt could not be loaded: the file is missing or cannot be read\n"},
        {"a text opened directly", [] { EXPECT_EQ(file_open("data/txt_en/upgrade.txt"), 0); },
         "MARLINGROVE: text file data/txt_en/upgrade.txt could not be loaded: the file is missing or cannot be read\n"},
        {"missing stage map", [] { EXPECT_FALSE(load_map("data_noenc/map/stage01_01/map.fmf")); },
         "MARLINGROVE: map data_noenc/map/stage01_01/map.fmf could not be loaded: the file is missing\n"},
        {"map piece of three bytes", [] { EXPECT_FALSE(load_map("data_noenc/map/area01/mini00/map00.fmf")); },
         "MARLINGROVE: map data_noenc/map/area01/mini00/map00.fmf could not be loaded: its size is no FMF map's\n"},
        // an empty file is there all the same: too short to be a map, not missing
        {"stage map of no bytes", [] { EXPECT_FALSE(load_map("data_noenc/map/stage02_01/map.fmf")); },
         "MARLINGROVE: map data_noenc/map/stage02_01/map.fmf could not be loaded: its size is no FMF map's\n"},
        {"background that is no map", [] { EXPECT_FALSE(load_map("data_noenc/map/stage01_02/mapbg.fmf")); },
         "MARLINGROVE: map data_noenc/map/stage01_02/mapbg.fmf could not be loaded: it is no FMF map that can be "
         "read\n"},
    };
    TempWorkFolder folder;
    folder.write("data_noenc/map/area01/mini00/map00.fmf", "FMF");
    folder.write("data_noenc/map/stage02_01/map.fmf", "");
    folder.write("data_noenc/map/stage01_02/mapbg.fmf", std::string(64, 'x'));
    test_forget_load_failures();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::internal::CaptureStderr();
        c.load();
        c.load();   // asked again, as every stage load and restart does
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err, c.line);
    }
    // once present, the file loads and says nothing
    folder.write("data/balance.txt", "# empty\r\n");
    test_forget_load_failures();
    testing::internal::CaptureStderr();
    load_balance();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}
