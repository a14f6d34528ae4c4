/*
 * Checks that a thread's name is shortened to what the system can hold while the engine still
 * returns it whole.
 */
#include <gtest/gtest.h>

#include <pthread.h>
#include <thread>

#include "engine/ThreadName.h"

namespace {

TEST(ThreadName, LongNamesAreCutForTheSystemButKeptWhole) {
    EXPECT_EQ(engine::SystemThreadName("Song Scan"), "Song Scan");
    EXPECT_EQ(engine::SystemThreadName("FSCache Clear Thread"), "FSCache Clear T");
    // 14 letters and the two bytes of é make 16, one more than fits, so the whole character goes.
    EXPECT_EQ(engine::SystemThreadName("ABCDEFGHIJKLMN\xC3\xA9"), "ABCDEFGHIJKLMN");  // é would be split

    std::string whole, system;
    std::thread([&] {
        engine::SetCurrentThreadName("Log Format Thread");
        whole = engine::CurrentThreadName();
        char buffer[16] = {};
        pthread_getname_np(pthread_self(), buffer, sizeof buffer);
        system = buffer;
    }).join();
    EXPECT_EQ(whole, "Log Format Thread");
    EXPECT_EQ(system, "Log Format Thre");
    EXPECT_EQ(engine::CurrentThreadName(), "");
}

}  // namespace
