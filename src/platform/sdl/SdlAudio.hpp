#pragma once
// Sound cues through SDL_mixer: one channel per cue, so asking a cue again
// restarts it while different cues overlap. Without an audio device the
// game goes on silent after one line on the log.

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Platform.hpp"

struct Mix_Chunk;

namespace sprout::platform {

class SdlAudio final : public engine::AudioOut {
public:
    // Loads <asset_dir>/sounds/<cue>.wav for every cue.
    SdlAudio(const std::string& asset_dir, const std::vector<std::string>& cues, std::vector<std::string>& log);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void play(std::string_view cue) override;
    std::vector<std::string> take_finished() override;
    void play_loop(std::string_view cue) override;
    void stop(std::string_view cue) override;

private:
    static void on_channel_finished(int channel);
    // The channel of a cue, or -1.
    int channel_of(std::string_view cue) const;

    bool open_ = false;
    std::vector<std::string> cues_;  // channel i plays cues_[i]
    std::vector<Mix_Chunk*> chunks_;
};

}  // namespace sprout::platform
