#include "platform/web/WebFiles.hpp"

#include <emscripten.h>

namespace sprout::platform {

// replace_whole flushes the folder once its rename is done: the moment the
// new file is whole.
bool WebFiles::sync_folder(const std::string& folder) {
    const bool ok = PosixFileOps::sync_folder(folder);
    flush_saves();
    return ok;
}

void WebFiles::remove(const std::string& path) {
    PosixFileOps::remove(path);
    flush_saves();
}

void flush_saves() {
    EM_ASM({ Module.sproutFlush(); });
}

}  // namespace sprout::platform
