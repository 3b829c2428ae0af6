// A picture or sound that cannot be loaded is named on stderr once, with
// the reason, however often the game asks for it again.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/kit_gfx.h"
#include "platform/kit_snd.h"
#include "platform/kit_sys.h"
#include "platform/testing/test_hooks.h"
#include "support/headless.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Counts every match, overlapping ones too, because each search resumes one character past the
// last match rather than past its end.
int count_of(const std::string& text, const std::string& part)
{
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Sound output is switched on before sys_init so the sound loads are tried; TearDown undoes this
// in reverse, deleting sounds before output is switched off and the kit shut down.
class LoadFailureReport : public ::testing::Test {
protected:
    TempWorkFolder folder{TempWorkFolder::no_cd};
    fs::path dir{folder.path()};
    void SetUp() override
    {
        use_headless_kit();
        test_sound_set_output(1);
        ASSERT_EQ(sys_init(), 0);
    }
    void TearDown() override
    {
        snd_delete_all();
        test_sound_set_output(0);
        sys_shutdown();
    }
    std::string file(const std::string& name, const std::string& bytes) const
    {
        std::string path = (dir / name).string();
        // Binary mode writes the bytes exactly as given, so the damaged files hold only the text
        // passed in.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
};

}  // namespace

// Three rounds of the same four failing loads; each load must still return -1, yet stderr must
// name each file once.
TEST_F(LoadFailureReport, EachFailingPictureAndSoundIsNamedOnceWithItsReason)
{
    std::string missing_picture = (dir / "missing.png").string();
    std::string damaged_picture = file("damaged.bmp", "BM not really a picture");
    std::string missing_sound = (dir / "missing.wav").string();
    std::string damaged_sound = file("damaged.ogg", "OggS and nothing more");
    testing::internal::CaptureStderr();
    for (int attempt = 0; attempt < 3; ++attempt) {
        EXPECT_EQ(gfx_load_image(missing_picture.c_str()), -1);
        int pieces[4];
        EXPECT_EQ(gfx_load_divided_image(damaged_picture.c_str(), 4, 2, 2, 8, 8, pieces), -1);
        EXPECT_EQ(snd_load(missing_sound.c_str(), 3), -1);
        EXPECT_EQ(snd_load(damaged_sound.c_str(), 3), -1);
    }
    std::string err = testing::internal::GetCapturedStderr();
    // Four lines in all, one per file, shows the second and third rounds printed nothing.
    EXPECT_EQ(count_of(err, "\n"), 4) << err;
    EXPECT_EQ(count_of(err, "MARLINGROVE: picture " + missing_picture + " could not be loaded: the file is missing"), 1)
        << err;
    EXPECT_EQ(count_of(err, "MARLINGROVE: picture " + damaged_picture + " could not be loaded: it is no PNG or BMP"), 1)
        << err;
    EXPECT_EQ(count_of(err, "MARLINGROVE: sound " + missing_sound + " could not be loaded: the file is missing"), 1)
        << err;
    EXPECT_EQ(count_of(err, "MARLINGROVE: sound " + damaged_sound + " could not be loaded: it is no WAV or Ogg"), 1)
        << err;
}

TEST_F(LoadFailureReport, FilesThatLoadSayNothing)
{
    // a 1 x 1 BMP: file header, info header, one blue-green-red pixel padded to 4 bytes
    std::string bmp = std::string("BM") + std::string("\x3a\0\0\0\0\0\0\0\x36\0\0\0", 12) +
                      std::string("\x28\0\0\0\x01\0\0\0\x01\0\0\0\x01\0\x18\0\0\0\0\0\x04\0\0\0", 24) +
                      std::string(16, '\0') + std::string("\x10\x20\x30\0", 4);
    // The pieces add up to 2 + 12 + 24 + 16 + 4 = 58 bytes, the size the header gives as 0x3a,
    // with the pixel at offset 0x36 = 54.
    std::string picture = file("one.bmp", bmp);
    testing::internal::CaptureStderr();
    int h = gfx_load_image(picture.c_str());
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_GT(h, 0);
    // A successful load must leave stderr empty, not even a blank line.
    EXPECT_EQ(err, "");
}
