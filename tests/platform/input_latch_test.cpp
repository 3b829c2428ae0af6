// A key pressed and released between two frames still counts as down on
// the next frame, and on every read of that frame, and not after it.
#include <cstring>

#include <gtest/gtest.h>

#include "platform/kit_inp.h"
#include "platform/kit_sys.h"
#include "platform/testing/test_hooks.h"
#include "support/headless.h"

namespace {

// Each test gets a fresh headless kit: SetUp starts it and TearDown stops it.
class KeyLatch : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Selected before sys_init, so the kit comes up without a real window.
        use_headless_kit();
        // Without a script, key reads come from the posted events and not from a scripted frame.
        test_set_input_script(nullptr);
        ASSERT_EQ(sys_init(), 0);
        // One pump before the test body, so each test starts on a frame that has already been
        // processed.
        sys_process_messages();
    }
    void TearDown() override { sys_shutdown(); }

    // Reads all 256 key states on each call; any non-zero entry counts as down.
    static bool down(int code)
    {
        unsigned char keys[256];
        EXPECT_EQ(inp_get_key_states(keys), 0);
        return keys[code] != 0;
    }
};

}  // namespace

TEST_F(KeyLatch, ATapBetweenTwoFramesIsDownForExactlyOneFrame)
{
    // Both the press and the release are queued before the pump runs, so without a latch the key
    // would never be seen down.
    ASSERT_EQ(test_post_key_event(KEY_NUMPAD1, 1), 0);
    ASSERT_EQ(test_post_key_event(KEY_NUMPAD1, 0), 0);
    EXPECT_FALSE(down(KEY_NUMPAD1)) << "nothing before the message pump has seen the tap";
    sys_process_messages();
    EXPECT_TRUE(down(KEY_NUMPAD1)) << "the frame after the tap";
    EXPECT_TRUE(down(KEY_NUMPAD1)) << "every read of that frame";
    EXPECT_FALSE(down(KEY_NUMPAD0)) << "only the key tapped";
    // The next pump drops the latch because this frame has read it.
    sys_process_messages();
    EXPECT_FALSE(down(KEY_NUMPAD1)) << "the frame after that";
}

// A pump with no key read in between does not use up the tap; only a frame that reads the keys
// does.
TEST_F(KeyLatch, AFrameThatDidNotReadTheKeysKeepsTheTapForTheNext)
{
    ASSERT_EQ(test_post_key_event(KEY_A, 1), 0);
    ASSERT_EQ(test_post_key_event(KEY_A, 0), 0);
    sys_process_messages();
    sys_process_messages();   // a frame that never asked for the keys
    EXPECT_TRUE(down(KEY_A));
    sys_process_messages();
    EXPECT_FALSE(down(KEY_A));
}

TEST_F(KeyLatch, TwoTapsOfDifferentKeysInOneFrameAreBothSeen)
{
    ASSERT_EQ(test_post_key_event(KEY_Q, 1), 0);
    ASSERT_EQ(test_post_key_event(KEY_Q, 0), 0);
    ASSERT_EQ(test_post_key_event(KEY_E, 1), 0);
    ASSERT_EQ(test_post_key_event(KEY_E, 0), 0);
    sys_process_messages();
    EXPECT_TRUE(down(KEY_Q));
    EXPECT_TRUE(down(KEY_E));
    // test_post_key_event returns -1 for a code it cannot map to a key.
    EXPECT_EQ(test_post_key_event(0x54, 1), -1) << "a code no key sends";
}

// sys_shutdown must clear the latch. Filling with 0xAA first shows any byte that
// inp_get_key_states leaves unwritten.
TEST_F(KeyLatch, AStoppedKitReportsNoTapFromItsLastFrame)
{
    ASSERT_EQ(test_post_key_event(KEY_Q, 1), 0);
    ASSERT_EQ(test_post_key_event(KEY_Q, 0), 0);
    sys_process_messages();
    ASSERT_TRUE(down(KEY_Q)) << "the frame after the tap";
    sys_shutdown();
    unsigned char keys[256];
    std::memset(keys, 0xAA, sizeof keys);
    EXPECT_EQ(inp_get_key_states(keys), 0);
    for (int k = 0; k < 256; ++k) EXPECT_EQ(keys[k], 0) << "key " << k << " after the kit stopped";
    // Restarts the kit so that TearDown's sys_shutdown runs on a started kit.
    ASSERT_EQ(sys_init(), 0);
}

// A tap the pump latched but no frame read must not survive a shutdown and a fresh sys_init.
TEST_F(KeyLatch, ATapNotYetReadIsGoneAfterTheKitStartsAgain)
{
    ASSERT_EQ(test_post_key_event(KEY_M, 1), 0);
    ASSERT_EQ(test_post_key_event(KEY_M, 0), 0);
    sys_process_messages();
    sys_shutdown();   // as the program's restart pass does
    ASSERT_EQ(sys_init(), 0);
    sys_process_messages();
    EXPECT_FALSE(down(KEY_M));
}
