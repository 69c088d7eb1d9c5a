#pragma once
// The save folder in the browser: files live in memory over IndexedDB, and
// every finished replace or removal is flushed to IndexedDB. IndexedDB keeps
// each file whole, so a flush leaves the old file or the new one, never a
// cut one, as the desktop's rename does.

#include "engine/FileStore.hpp"

namespace sprout::platform {

class WebFiles final : public engine::PosixFileOps {
public:
    bool sync_folder(const std::string& folder) override;
    void remove(const std::string& path) override;
};

// Stores the folder in IndexedDB, in the background; page/pre.js brings it
// back into memory before the game starts.
void flush_saves();

}  // namespace sprout::platform
