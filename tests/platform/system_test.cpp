/*
 * Checks the platform's system calls one at a time: messages and errors that must reach stderr,
 * text logging that the log switch turns on and off, a lock that one thread may enter twice and
 * that keeps other threads out, and raw memory blocks. The tests that change the log switch read
 * it first and put it back at the end, so the switch's state does not carry into other tests.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <thread>

#include "platform/internal.h"
#include "platform/kit_sys.h"

TEST(System, MessageBoxAlwaysReachesStderr)
{
    testing::internal::CaptureStderr();
    // The message arrives after the title and a colon; the call with a null title and null text
    // must simply return.
    sys_message_box("font failed", "MARLINGROVE");
    sys_message_box(nullptr, nullptr);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("MARLINGROVE: font failed"), std::string::npos) << err;
}

TEST(System, LogTextFollowsTheLogSwitch)
{
    bool was = sys_log_enabled();
    sys_enable_log_file(0);
    testing::internal::CaptureStderr();
    sys_log_text("quiet\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    sys_enable_log_file(1);
    testing::internal::CaptureStderr();
    sys_log_text("heard\n");
    // Null text adds nothing: the captured output is exactly the one line.
    sys_log_text(nullptr);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "heard\n");
    sys_enable_log_file(was ? 1 : 0);
}

TEST(System, LocksNestAndExclude)
{
    SysLock lock{};
    sys_lock_init(&lock);
    ASSERT_NE(lock.impl, nullptr);
    // an open may take the lock again while looking up an archive
    sys_lock_enter(&lock);
    sys_lock_enter(&lock);
    sys_lock_leave(&lock);
    sys_lock_leave(&lock);

    // Each thread adds 10000 under the lock; a total below 20000 would mean increments were lost
    // to threads overlapping.
    int counter = 0;
    auto work = [&] {
        for (int i = 0; i < 10000; ++i) {
            sys_lock_enter(&lock);
            ++counter;
            sys_lock_leave(&lock);
        }
    };
    std::thread a(work), b(work);
    a.join();
    b.join();
    EXPECT_EQ(counter, 20000);
    sys_lock_delete(&lock);
    EXPECT_EQ(lock.impl, nullptr);
    sys_lock_enter(&lock);   // a deleted lock is ignored, not a crash
    sys_lock_leave(nullptr);
    sys_lock_delete(nullptr);
}

TEST(System, AllocatedBlocksAreDistinctAlignedAndKeepTheirBytes)
{
    // the archive reader keeps several blocks at once and reads 32-bit fields
    // from them, and asks for 0 bytes when a file is empty
    constexpr size_t sizes[] = {64, 0, 1, 4096, 3};
    unsigned char* blocks[std::size(sizes)];
    for (size_t i = 0; i < std::size(sizes); ++i) {
        blocks[i] = static_cast<unsigned char*>(sys_alloc(sizes[i]));
        ASSERT_NE(blocks[i], nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(blocks[i]) % alignof(double), 0u);
        // Every block is filled with its own byte before any is checked, so two overlapping blocks
        // would show the later fill inside the earlier one.
        std::memset(blocks[i], static_cast<int>(0x10 + i), sizes[i]);
    }
    for (size_t i = 0; i < std::size(sizes); ++i) {
        for (size_t j = 0; j < std::size(sizes); ++j) {
            if (i != j) {
                EXPECT_NE(blocks[i], blocks[j]);
            }
        }
        for (size_t k = 0; k < sizes[i]; ++k) ASSERT_EQ(blocks[i][k], 0x10 + i) << "block " << i << " byte " << k;
        sys_free(blocks[i]);
    }
    sys_free(nullptr);
}

TEST(System, PrintErrorAlwaysReachesStderrWhateverTheLogSwitch)
{
    bool was = sys_log_enabled();
    sys_enable_log_file(0);
    testing::internal::CaptureStderr();
    // The message comes after the title and a colon, with a newline added, even though logging is
    // off.
    sys_print_error("the data set is damaged");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "MARLINGROVE: the data set is damaged\n");
    sys_enable_log_file(was ? 1 : 0);
}
