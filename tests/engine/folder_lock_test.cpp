// One game per data folder: the lock is held until its holder goes, and a
// folder where no lock file can be made is not refused.

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/FolderLock.hpp"

namespace sprout::engine {
namespace {

namespace fs = std::filesystem;

fs::path scratch(const char* name) {
    const fs::path dir = fs::temp_directory_path() / (std::string("sprout-lock-") + name + "-" +
                                                      std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

TEST(FolderLock, ASecondHolderIsRefusedUntilTheFirstGoes) {
    const fs::path dir = scratch("two");
    {
        FolderLock first(dir.string());
        EXPECT_EQ(first.state(), FolderLock::State::held);
        FolderLock second(dir.string());
        EXPECT_EQ(second.state(), FolderLock::State::busy);
    }
    FolderLock again(dir.string());
    EXPECT_EQ(again.state(), FolderLock::State::held);
    fs::remove_all(dir);
}

// Another process, as a second game would be.
TEST(FolderLock, AnotherProcessFindsItBusy) {
    const fs::path dir = scratch("process");
    FolderLock held(dir.string());
    ASSERT_EQ(held.state(), FolderLock::State::held);
    const pid_t child = ::fork();
    if (child == 0) {
        FolderLock other(dir.string());
        ::_exit(other.state() == FolderLock::State::busy ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    fs::remove_all(dir);
}

// Where no lock file can be made the game is not refused: its saves fail
// there anyway, each with its own line.
TEST(FolderLock, AFolderWithoutRoomForTheFileIsNotRefused) {
    const fs::path dir = scratch("file");
    std::ofstream(dir / "not-a-folder") << "x";
    FolderLock lock((dir / "not-a-folder").string());
    EXPECT_EQ(lock.state(), FolderLock::State::unavailable);
    fs::remove_all(dir);
}

TEST(FolderLock, AMissingFolderIsUnavailable) {
    FolderLock lock("/nonexistent/sprout-lock-test");
    EXPECT_EQ(lock.state(), FolderLock::State::unavailable);
}

}  // namespace
}  // namespace sprout::engine
