// Replacing a file whole: the new bytes land completely or not at all. A
// short write is carried on; a failed write, flush or rename leaves the old
// file exactly as it was, removes the temporary file and says so in a line.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/FileStore.hpp"

namespace {

using namespace sprout::engine;
namespace fs = std::filesystem;

// The real calls, with a switch for each failure a disk can show.
class FlakyFileOps : public FileOps {
public:
    std::size_t max_chunk = 0;        // 0: as much as asked
    long fail_write_after = -1;       // bytes written before writes fail; -1 never
    // Only matters once fail_write_after has been reached; it then picks 0 rather than -1 as the
    // failing result.
    bool write_returns_zero = false;  // a full disk that reports no progress
    bool fail_sync = false;
    bool fail_close = false;
    bool fail_rename = false;
    // Acts after the rename, unlike the other switches, so the new file is already in place when
    // it strikes.
    bool fail_sync_folder = false;

    int writes = 0;
    // Descriptors handed out by create_temp and not yet passed to close. The tests expect this to
    // be empty after a replacement, whether it worked or not.
    std::set<int> open_fds;

    bool exists(const std::string& path) override { return real_.exists(path); }
    std::optional<std::string> read_all(const std::string& path, std::size_t max_bytes) override {
        return real_.read_all(path, max_bytes);
    }
    std::optional<std::string> create_temp(const std::string& path, int& fd) override {
        auto temp = real_.create_temp(path, fd);
        // A descriptor is recorded only when a path came back; a failed creation leaves nothing
        // for the caller to close.
        if (temp) open_fds.insert(fd);
        return temp;
    }
    long write_some(int fd, const char* data, std::size_t n) override {
        ++writes;
        // The limit is tested before the write, not inside it, so the write that crosses it still
        // succeeds. With a limit of 5000 and full chunks of 1000, five writes go through and the
        // sixth fails; with a limit of 0 the very first fails. A limit above 0 therefore needs
        // max_chunk, or one large write could finish before the limit is looked at.
        if (fail_write_after >= 0 && written_ >= fail_write_after) return write_returns_zero ? 0 : -1;
        if (max_chunk > 0) n = std::min(n, max_chunk);
        const long w = real_.write_some(fd, data, n);
        // Counts what the real call took, not what was asked, and keeps an error result of -1 from
        // lowering the total.
        if (w > 0) written_ += w;
        return w;
    }
    bool sync(int fd) override { return !fail_sync && real_.sync(fd); }
    bool close(int fd) override {
        // Erased before the result is known, because a close that reports failure must not be
        // tried again on the same number.
        open_fds.erase(fd);
        const bool ok = real_.close(fd);  // the descriptor goes either way, as with POSIX close
        return ok && !fail_close;
    }
    bool rename(const std::string& from, const std::string& to) override {
        // A simulated failure never reaches the real rename, so the data still sits under its
        // temporary name and the caller has to remove it.
        return !fail_rename && real_.rename(from, to);
    }
    bool sync_folder(const std::string& folder) override { return !fail_sync_folder && real_.sync_folder(folder); }
    void remove(const std::string& path) override { real_.remove(path); }
    std::vector<std::string> list_folder(const std::string& folder) override { return real_.list_folder(folder); }
    std::optional<std::int64_t> modified_at(const std::string& path) override { return real_.modified_at(path); }

private:
    PosixFileOps real_;
    long written_ = 0;
};

// Replaced with nothing to report.
::testing::AssertionResult replaced(FileOps& ops, const std::string& path, std::string_view bytes) {
    const Replaced outcome = replace_whole(ops, path, bytes);
    // Both conditions are needed: a failed folder flush gives replaced == true together with a
    // problem text, and that must not pass as a plain success.
    if (outcome.replaced && outcome.problem.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "replaced=" << outcome.replaced << " problem: " << outcome.problem;
}

// Each test works in a new folder of its own, so files() can be compared with the complete
// expected listing and a stray temporary file shows up under whatever name it has.
class ReplaceWhole : public ::testing::Test {
protected:
    void SetUp() override {
        std::string templ = (fs::temp_directory_path() / "sprout_filestore_XXXXXX").string();
        // mkdtemp writes the final name over the X characters in place, so templ has to be a
        // writable string and dir can only be set after the call.
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        dir = templ;
        path = (dir / "game-data.json").string();
    }
    void TearDown() override {
        // The error_code overload keeps a failed cleanup from throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // The stream is a temporary and closes at the end of the statement, so the bytes are in the
    // file before the next line of the test runs.
    void write_old(const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
    std::string read(const std::string& p) const {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Directory order is unspecified, so compare the result directly only when at most one name is
    // expected.
    std::vector<std::string> files() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
        return out;
    }

    fs::path dir;
    std::string path;
};

// Bytes that a text-mode slip or a cut would change: a NUL, CR LF, no final newline.
constexpr char kOldBytes[] = "{\"datetime\":720,\"things\":[]}\r\n\0tail";
// The length is given because construction from a plain pointer would stop at the NUL in the
// middle; the 1 taken off is the literal's own terminator.
const std::string kOld(kOldBytes, sizeof(kOldBytes) - 1);

// Builds about 86,000 bytes, far more than the write limits used below, so the failures set for
// half way do strike in the middle of the data.
std::string big_save() {
    std::string s = "{\"things\":[";
    for (int i = 0; i < 2000; ++i) s += "{\"name\":\"Creature_Human_" + std::to_string(i) + "\",\"pos_x\":" + std::to_string(i) + "},";
    // Overwrites the comma left after the last entry.
    s.back() = ']';
    return s + "}";
}

TEST_F(ReplaceWhole, SuccessReplacesTheContentAndLeavesNoTemporaryFile) {
    write_old(kOld);
    FlakyFileOps ops;
    const std::string next = big_save();
    EXPECT_TRUE(replaced(ops, path, next));
    EXPECT_EQ(read(path), next);
    EXPECT_EQ(files(), (std::vector<std::string>{"game-data.json"}));
    EXPECT_TRUE(ops.open_fds.empty());

    // Also when there was no file before, and for empty content.
    fs::remove(path);
    EXPECT_TRUE(replaced(ops, path, "{}"));
    EXPECT_EQ(read(path), "{}");
    EXPECT_TRUE(replaced(ops, path, ""));
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(fs::file_size(path), 0u);
}

TEST_F(ReplaceWhole, ShortWritesAreCarriedOnUntilEveryByteIsWritten) {
    write_old(kOld);
    for (std::size_t chunk : {1u, 7u, 4096u}) {
        SCOPED_TRACE(chunk);
        FlakyFileOps ops;
        ops.max_chunk = chunk;
        // The appended number makes the content differ from round to round, so a replacement that
        // did nothing could not pass on the previous round's file.
        const std::string next = big_save() + std::to_string(chunk);
        EXPECT_TRUE(replaced(ops, path, next));
        EXPECT_EQ(read(path), next);
        // A lower bound, since no write takes more than chunk bytes and the real call may take
        // fewer.
        EXPECT_GE(ops.writes, static_cast<int>(next.size() / chunk));
        EXPECT_EQ(files(), (std::vector<std::string>{"game-data.json"}));
    }
}

TEST_F(ReplaceWhole, AnyFailureLeavesTheOldFileAsItWasAndRemovesTheTemporaryFile) {
    struct Case {
        const char* what;
        void (*arm)(FlakyFileOps&);
    };
    const Case cases[] = {
        {"write fails at once", [](FlakyFileOps& o) { o.fail_write_after = 0; }},
        {"write fails half way", [](FlakyFileOps& o) { o.fail_write_after = 5000; o.max_chunk = 1000; }},
        {"write makes no progress", [](FlakyFileOps& o) { o.fail_write_after = 3000; o.max_chunk = 1000; o.write_returns_zero = true; }},
        {"flush fails", [](FlakyFileOps& o) { o.fail_sync = true; }},
        {"close fails", [](FlakyFileOps& o) { o.fail_close = true; }},
        {"rename fails", [](FlakyFileOps& o) { o.fail_rename = true; }},
    };
    for (bool had_old : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << (had_old ? " over an old file" : " with no old file"));
            fs::remove(path);
            if (had_old) write_old(kOld);
            // New for each case, so neither the switches nor the count of bytes written carries
            // over.
            FlakyFileOps ops;
            c.arm(ops);
            const Replaced outcome = replace_whole(ops, path, big_save());
            const std::string& report = outcome.problem;
            EXPECT_FALSE(outcome.replaced);
            EXPECT_FALSE(report.empty());
            EXPECT_EQ(report.find('\n'), std::string::npos);  // one line
            if (had_old) {
                EXPECT_TRUE(read(path) == kOld) << "the old file changed";
                EXPECT_EQ(files(), (std::vector<std::string>{"game-data.json"}));
            } else {
                EXPECT_TRUE(files().empty());
            }
            EXPECT_TRUE(ops.open_fds.empty());  // no descriptor left open
        }
    }
}

TEST_F(ReplaceWhole, NoRoomForATemporaryFileLeavesEverythingAsItWas) {
    write_old(kOld);
    PosixFileOps ops;
    // The parent folder does not exist, so the failure comes when the temporary file is created,
    // before any write.
    const std::string missing = (dir / "no_such_folder" / "game-data.json").string();
    const Replaced outcome = replace_whole(ops, missing, "{}");
    const std::string& report = outcome.problem;
    EXPECT_FALSE(outcome.replaced);
    EXPECT_FALSE(report.empty());
    EXPECT_EQ(report.find('\n'), std::string::npos);
    EXPECT_EQ(read(path), kOld);
    EXPECT_EQ(files(), (std::vector<std::string>{"game-data.json"}));
}

TEST_F(ReplaceWhole, AFailedFolderFlushStillLeavesTheNewFileInPlaceAndSaysSo) {
    write_old(kOld);
    FlakyFileOps ops;
    ops.fail_sync_folder = true;
    const Replaced outcome = replace_whole(ops, path, "{\"new\":1}");
    const std::string& report = outcome.problem;
    EXPECT_TRUE(outcome.replaced);
    EXPECT_FALSE(report.empty());
    EXPECT_EQ(report.find('\n'), std::string::npos);
    EXPECT_EQ(read(path), "{\"new\":1}");
    EXPECT_EQ(files(), (std::vector<std::string>{"game-data.json"}));
}

TEST(FilePaths, FolderAndJoin) {
    EXPECT_EQ(folder_of("/data/sprout/game-data.json"), "/data/sprout");
    EXPECT_EQ(folder_of("game-data.json"), ".");
    // A file directly under the root keeps "/" as its folder; cutting at the slash alone would
    // leave an empty string.
    EXPECT_EQ(folder_of("/game-data.json"), "/");
    EXPECT_EQ(join_path("/data/sprout", "game-data.json"), "/data/sprout/game-data.json");
    EXPECT_EQ(join_path("/data/sprout/", "game-data.json"), "/data/sprout/game-data.json");
    // No slash is added after an empty folder, which would turn a relative name into one under the
    // root.
    EXPECT_EQ(join_path("", "game-data.json"), "game-data.json");
}

}  // namespace
