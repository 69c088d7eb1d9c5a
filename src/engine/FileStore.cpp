/*
 * Carries out file work with POSIX calls and builds the whole-file replace on top of it.
 * replace_whole creates the temporary file, writes all bytes, flushes, closes, renames and flushes
 * the folder, in that order: renaming before the flush could leave the save's name on unwritten
 * data after a crash. It reaches the system through FileOps, so another implementation can stand
 * in. create_temp and is_temp_of share one name pattern and must change together.
 */
#include "engine/FileStore.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace sprout::engine {

std::string folder_of(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    // For "/a" the cut below would give an empty string instead of the root.
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string join_path(const std::string& folder, std::string_view name) {
    if (folder.empty()) return std::string(name);
    if (folder.back() == '/') return folder + std::string(name);
    return folder + "/" + std::string(name);
}

bool PosixFileOps::exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::string> PosixFileOps::read_all(const std::string& path, std::size_t max_bytes) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (static_cast<std::uint64_t>(st.st_size) > max_bytes) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The file may have shrunk since stat; keep the bytes that were really read. That short read
    // sets eof and fail but not bad, so it still counts as success.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad()) return std::nullopt;
    return bytes;
}

namespace {

// mkstemp makes its file 0600; a save keeps the mode its file had.
mode_t mode_for(const std::string& path) {
    // The mask keeps the permission, set-id and sticky bits and drops the file type.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) return st.st_mode & 07777;
    // The umask can be read only by setting it, so it is put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // With a umask of 022 a new file gets 0644.
    return 0666 & ~mask;
}

}  // namespace

std::optional<std::string> PosixFileOps::create_temp(const std::string& path, int& fd) {
    // mkstemp overwrites the six X's in place, so this string becomes the real name.
    std::string templ = path + ".tmp-XXXXXX";
    fd = ::mkstemp(templ.data());
    if (fd < 0) return std::nullopt;
    // Set while the file is still empty, so it has its final mode before the rename. On failure
    // the file is removed here, because the caller gets no name to remove it by.
    if (::fchmod(fd, mode_for(path)) != 0) {
        ::close(fd);
        ::unlink(templ.c_str());
        fd = -1;
        return std::nullopt;
    }
    return templ;
}

long PosixFileOps::write_some(int fd, const char* data, std::size_t n) {
    for (;;) {
        const ssize_t written = ::write(fd, data, n);
        // A signal came before anything was written: try again.
        if (written < 0 && errno == EINTR) continue;
        return static_cast<long>(written);
    }
}

bool PosixFileOps::sync(int fd) { return ::fsync(fd) == 0; }
bool PosixFileOps::close(int fd) { return ::close(fd) == 0; }

bool PosixFileOps::rename(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool PosixFileOps::sync_folder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

void PosixFileOps::remove(const std::string& path) { ::unlink(path.c_str()); }

std::vector<std::string> PosixFileOps::list_folder(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir)) names.emplace_back(entry->d_name);
    ::closedir(dir);
    return names;
}

std::optional<std::int64_t> PosixFileOps::modified_at(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

namespace {

// create_temp's names: `file_name` + ".tmp-" + six letters or digits.
bool is_temp_of(std::string_view name, std::string_view file_name) {
    constexpr std::string_view kMark = ".tmp-";
    constexpr std::size_t kLetters = 6;
    // The exact length comes first, which also keeps the cuts below in range: for "save" it is 4 +
    // 5 + 6 = 15, as in "save.tmp-Ab12Cd".
    if (name.size() != file_name.size() + kMark.size() + kLetters) return false;
    if (name.substr(0, file_name.size()) != file_name) return false;
    if (name.substr(file_name.size(), kMark.size()) != kMark) return false;
    for (const char c : name.substr(file_name.size() + kMark.size())) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letter) return false;
    }
    return true;
}

}  // namespace

void remove_leftover_temps(FileOps& ops, const std::string& path) {
    const std::string folder = folder_of(path);
    // Without a slash, npos + 1 wraps to 0 and the whole path is the name.
    const std::string_view file_name = std::string_view(path).substr(path.find_last_of('/') + 1);
    for (const std::string& name : ops.list_folder(folder)) {
        if (is_temp_of(name, file_name)) ops.remove(join_path(folder, name));
    }
}

Replaced replace_whole(FileOps& ops, const std::string& path, std::string_view bytes) {
    int fd = -1;
    const auto temp = ops.create_temp(path, fd);
    if (!temp) return {false, "Save failed: cannot create a temporary file next to " + path};
    // Shared exit for failures before the rename takes effect; `open` says whether fd still has to
    // be closed.
    auto fail = [&](const std::string& why, bool open) {
        if (open) ops.close(fd);
        ops.remove(*temp);
        return Replaced{false, "Save failed: " + why + " (" + path + " left unchanged)"};
    };
    std::size_t done = 0;
    while (done < bytes.size()) {
        const long n = ops.write_some(fd, bytes.data() + done, bytes.size() - done);
        // Zero counts as failure too, or a write that makes no progress would loop forever.
        if (n <= 0) return fail("cannot write the temporary file", true);
        done += static_cast<std::size_t>(n);
    }
    if (!ops.sync(fd)) return fail("cannot flush the temporary file", true);
    // Even a failed close is not repeated, since the descriptor's number may already belong to
    // another file.
    if (!ops.close(fd)) return fail("cannot close the temporary file", false);
    if (!ops.rename(*temp, path)) return fail("cannot replace the save file", false);
    // The new file is in place; a failed folder flush only weakens durability.
    if (!ops.sync_folder(folder_of(path))) return {true, "Save warning: cannot flush the folder of " + path};
    return {true, {}};
}

}  // namespace sprout::engine
