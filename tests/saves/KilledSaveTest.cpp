// A child process saves one file kind in a loop and is killed with SIGKILL at seeded points; the
// file must then be exactly the old or the new version, read back by the game's reader, and no
// temporary file may survive the next save or the next start.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <random>
#include <thread>

#include "shell/UnpackingScene.h"
#include "tests/saves/SaveKinds.h"

// In the child the disk is slow, as a real one is: every flush waits a millisecond first, so the
// kills land inside the write window of a save as they would on a device.
static std::atomic<bool> slowDisk{false};
extern "C" int fsync(int fd) {
    if (slowDisk) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace {

using namespace savetest;

constexpr int Kills = 12;
constexpr auto LongestDelay = std::chrono::microseconds(12000);

// Saves alternate versions until killed; tells the parent once the first save is done. Ends by
// itself after a while in case the parent is gone.
[[noreturn]] void SaveUntilKilled(SaveKind& kind, int firstVersion, int ready) {
    slowDisk = true;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int version = firstVersion;
    for (bool told = false; std::chrono::steady_clock::now() < giveUp; version ^= 1) {
        kind.save(version);
        if (!told) {
            const char byte = 1;
            told = ::write(ready, &byte, 1) == 1;
        }
    }
    ::_exit(3);
}

class KilledSave : public ::testing::TestWithParam<std::string> {};

TEST_P(KilledSave, LeavesTheOldOrTheNewFileAndNoTemporaryFileAfterTheNextSaveOrStart) {
    SaveKind& kind = SaveKindNamed(GetParam());
    std::array<std::string, 2> bytes;
    for (int v = 0; v < 2; ++v) {
        ASSERT_TRUE(kind.save(v));
        bytes[v] = ReadBytes(kind.target);
        ASSERT_EQ(kind.read(), v);
    }
    ASSERT_NE(bytes[0], bytes[1]);
    int parentVersion = 1;  // what this process saved last; the child starts from the other one

    std::mt19937 random(28);
    std::uniform_int_distribution<long> delay(0, LongestDelay.count());
    int killsWithTemporaryFile = 0;
    for (int kill = 0; kill < Kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipe[0]);
            SaveUntilKilled(kind, parentVersion ^ 1, pipe[1]);
        }
        ::close(pipe[1]);
        pollfd ready{pipe[0], POLLIN, 0};
        const bool started = ::poll(&ready, 1, 10000) == 1;
        if (started) std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(pipe[0]);
        ASSERT_TRUE(started) << "the child did not finish its first save";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        const std::string now = ReadBytes(kind.target);
        const int found = now == bytes[0] ? 0 : now == bytes[1] ? 1 : -1;
        ASSERT_NE(found, -1) << "the file is neither the old nor the new version";
        EXPECT_EQ(kind.read(), found);
        if (!TemporaryFilesOf(kind.target).empty()) ++killsWithTemporaryFile;

        if (kill % 2 == 0) {
            parentVersion ^= 1;
            ASSERT_TRUE(kind.save(parentVersion));
            EXPECT_EQ(ReadBytes(kind.target), bytes[parentVersion]);
        } else {
            zanvel::UnpackingScene::RemoveStaleSaves();
            EXPECT_EQ(ReadBytes(kind.target), now);
        }
        EXPECT_TRUE(TemporaryFilesOf(kind.target).empty())
            << (kill % 2 == 0 ? "the next save" : "the next start") << " left a temporary file";
    }
    // Otherwise the test never saw the case it is about.
    EXPECT_GT(killsWithTemporaryFile, 0) << "no kill landed while a temporary file existed";
}

INSTANTIATE_TEST_SUITE_P(EveryFileKind, KilledSave, ::testing::ValuesIn(SaveKindNames),
                         [](const auto& info) { return info.param; });

}  // namespace
