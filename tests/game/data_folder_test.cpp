// The data folder as a player's machine may leave it: missing, a file, a
// save that is a folder, read-only, full. Whatever it is, the old save is
// untouched, each failure is one line in the log, and the game goes on.

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestWorld.hpp"

namespace sprout::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::StartsWith;

// Compared byte for byte after the failed save, and its datetime of 300 is what shows that the old
// save was loaded. The two literals join into one line of JSON.
const std::string kOldSave = R"({"datetime":300,"creatures":[{"name":"Creature_Rabbit_1_1","pos_x":100,"pos_y":448,)"
                             R"("flip_h":false,"params":{"hp":20}}]})";

// A disk that is full, or a folder that cannot be written, where the test
// cannot make a real one.
class RefusingFiles : public engine::PosixFileOps {
public:
    // The error number also chooses where saving breaks: EROFS stops it before a temporary file
    // exists, ENOSPC lets that file be created and then refuses every write to it. Any other
    // number leaves the real behaviour in place.
    explicit RefusingFiles(int error) : error_(error) {}
    std::optional<std::string> create_temp(const std::string& path, int& fd) override {
        // Sets errno as the system call would, so the reason for the failure can be read the usual
        // way.
        if (error_ == EROFS) {
            errno = EROFS;
            return std::nullopt;
        }
        return PosixFileOps::create_temp(path, fd);
    }
    long write_some(int fd, const char* data, std::size_t n) override {
        // Returns -1 with errno set, as write(2) does on a full disk, and not a byte reaches the
        // file.
        if (error_ != ENOSPC) return PosixFileOps::write_some(fd, data, n);
        errno = ENOSPC;
        return -1;
    }

private:
    int error_;
};

// A file that cannot be opened reads as an empty string, so a save that has vanished fails the
// comparison with kOldSave instead of throwing.
std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A small tmpfs of its own, where the system lets the test mount one.
bool mount_small_disk(const fs::path& dir) { return ::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k") == 0; }

// For the small mount alone: on an ordinary folder the loop would run until the host's disk was
// full. Flushing after each 512-byte block pushes it out of the stream's buffer, so the failure
// reaches the stream and ends the loop. At 64k that takes at most 128 blocks.
void fill_disk(const fs::path& dir) {
    std::ofstream filler(dir / "filler", std::ios::binary);
    const std::string block(512, 'x');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) filler.flush();
}

struct FolderCase {
    const char* what;
    // Makes the folder's state under `root`; gives the data folder and
    // whether an old save is in it. May swap in refusing files.
    fs::path (*make)(const fs::path& root, std::unique_ptr<engine::FileOps>& files, bool& had_save);
    const char* at_start;  // the one line logged at start, or null
};

// Found by GoogleTest through the argument's type; it prints the case's words in place of the
// struct's raw bytes.
void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.what; }

// The unnamed stream closes at the end of its statement, so the save is complete on disk before
// the folder is returned. The folder must exist already, because a failed open goes unnoticed
// here.
fs::path with_old_save(const fs::path& dir) {
    std::ofstream(dir / "game-data.json", std::ios::binary) << kOldSave;
    return dir;
}

// The lambdas capture nothing, which is what lets them convert to the plain function pointer in
// FolderCase; whatever they hand back goes through the reference arguments.
const FolderCase kCases[] = {
    {"missing folder",
     [](const fs::path& root, std::unique_ptr<engine::FileOps>&, bool&) { return root / "missing"; },
     "No saved data"},
    {"folder that is a file",
     [](const fs::path& root, std::unique_ptr<engine::FileOps>&, bool&) {
         std::ofstream(root / "data") << "not a folder";
         return root / "data";
     },
     "No saved data"},
    {"save file that is a folder",
     [](const fs::path& root, std::unique_ptr<engine::FileOps>&, bool&) {
         // A directory takes the save's own name, so the folder is fine but the save can be
         // neither read nor replaced.
         fs::create_directories(root / "game-data.json");
         return root;
     },
     "No saved data"},
    {"read-only folder",
     [](const fs::path& root, std::unique_ptr<engine::FileOps>& files, bool& had_save) {
         had_save = true;
         // Written to the plain folder first, for the branches where no mount is possible. A
         // successful mount hides this copy, so the save is written again on the new disk, and
         // that has to happen before the remount makes it read-only.
         with_old_save(root);
         if (mount_small_disk(root)) {
             with_old_save(root);
             ::mount(nullptr, root.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr);
         } else if (::geteuid() != 0) {
             ::chmod(root.c_str(), 0555);
         } else {
             files = std::make_unique<RefusingFiles>(EROFS);  // root writes through any mode
         }
         return root;
     },
     nullptr},
    {"full disk",
     [](const fs::path& root, std::unique_ptr<engine::FileOps>& files, bool& had_save) {
         had_save = true;
         if (mount_small_disk(root)) {
             // The save goes in ahead of the filler; afterwards there would be no room for it.
             with_old_save(root);
             fill_disk(root);
         } else {
             with_old_save(root);
             files = std::make_unique<RefusingFiles>(ENOSPC);
         }
         return root;
     },
     nullptr},
};

class DataFolder : public ::testing::TestWithParam<FolderCase> {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side apart, and the counter does the
        // same for cases within one process.
        root_ = fs::temp_directory_path() / ("sprout_folder_" + std::to_string(::getpid()) + "_" +
                                             std::to_string(counter_++));
        fs::create_directories(root_);
    }
    void TearDown() override {
        // The order matters: the game ends first, then a mount is detached to uncover the plain
        // folder, then write permission returns so that the contents can be removed. In cases
        // without a mount the detach simply fails, and its result is ignored.
        game_.reset();
        ::umount2(root_.c_str(), MNT_DETACH);
        ::chmod(root_.c_str(), 0755);
        // With an error code remove_all reports failure instead of throwing, so cleaning up cannot
        // fail the test.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    game::Game& start(const fs::path& dir, engine::FileOps& files) {
        game_ = std::make_unique<game::Game>(
            game::GameConfig{files, audio_, system_, clock_, assets::art_sheet(), dir.string(), 1,
                             SPROUT_TRANSLATIONS_DIR});
        // Set before start(), since loading may already log a line.
        game_->log.echo = false;
        game_->start();
        return *game_;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            game_->frame_exact();
        }
    }

    fs::path root_;
    // Static because GoogleTest builds a new fixture object for every case; an ordinary member
    // would be 0 each time.
    static inline int counter_ = 0;
    engine::SteppedClock clock_{{9, 5, 7}};
    engine::NullAudio audio_;
    platform::HeadlessSystem system_;
    // Declared after the clock, audio and system, so even without TearDown it would be destroyed
    // before them.
    std::unique_ptr<game::Game> game_;
};

TEST_P(DataFolder, TheOldSaveIsUntouchedOneLineIsLoggedAndTheGameGoesOn) {
    const FolderCase& c = GetParam();
    std::unique_ptr<engine::FileOps> files = std::make_unique<engine::PosixFileOps>();
    bool had_save = false;
    // Must come before *files is used, as a case may replace the object with one that refuses.
    const fs::path dir = c.make(root_, files, had_save);
    game::Game& g = start(dir, *files);
    if (c.at_start) {
        EXPECT_THAT(g.log.lines(), ElementsAre(c.at_start));
    } else {
        EXPECT_THAT(g.log.lines(), ::testing::IsEmpty());
        // No frame has run yet, so the clock still shows exactly the saved 300.
        EXPECT_EQ(g.data.datetime(), 300.0) << "the old save loads";
    }
    const std::size_t logged = g.log.lines().size();

    // Makes the world differ from the old save, so a save that went through by mistake could not
    // leave the same bytes behind.
    g.world.things->spawn("Creature_Fox", {500, game::GROUND_POS});
    frames(2);
    EXPECT_FALSE(g.data.save());
    // Stops the test here if nothing was logged, because back() on an empty list is undefined.
    ASSERT_EQ(g.log.lines().size(), logged + 1);
    EXPECT_THAT(g.log.lines().back(), StartsWith("Save failed"));
    EXPECT_EQ(g.log.lines().back().find('\n'), std::string::npos);
    if (had_save) {
        EXPECT_EQ(read(dir / "game-data.json"), kOldSave);
    }
    // The data folder can be absent or a file, and iterating over either would throw. On a full
    // disk the temporary file may have been created before the write failed, so this checks that
    // it was cleared away.
    if (fs::is_directory(dir)) {
        for (const auto& entry : fs::directory_iterator(dir)) {
            EXPECT_THAT(entry.path().filename().string(), ::testing::Not(::testing::HasSubstr(".tmp-")));
        }
    }

    const std::int64_t frame = g.tree.frame();
    frames(120);  // the game goes on
    // One tree frame for each frame asked for: the failed save neither stopped nor delayed the
    // loop.
    EXPECT_EQ(g.tree.frame(), frame + 120);
    EXPECT_GE(g.world.creatures->child_count(), 1u);
}

// Numbers the cases case_0 to case_4, since test names may hold only letters, digits and
// underscores and the descriptions contain spaces.
INSTANTIATE_TEST_SUITE_P(Folders, DataFolder, ::testing::ValuesIn(kCases),
                         [](const auto& param_info) { return "case_" + std::to_string(param_info.index); });

}  // namespace
}  // namespace sprout::testing
