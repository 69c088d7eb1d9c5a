#pragma once
// What the game needs from the system, behind small interfaces so the SDL
// backend and the headless backend (tests, the driver) are interchangeable.

#include <string>
#include <string_view>
#include <vector>

namespace sprout::engine {

class AudioOut {
public:
    virtual ~AudioOut() = default;
    // Starts the cue's sound from its beginning, also when it already plays.
    virtual void play(std::string_view cue) = 0;
    // Cues whose sound ended since the last call.
    virtual std::vector<std::string> take_finished() = 0;
    // The ambience: a cue that plays over and over until stopped. A backend
    // that cannot loop plays it once.
    virtual void play_loop(std::string_view cue) { play(cue); }
    virtual void stop(std::string_view /*cue*/) {}
};

class SystemInfo {
public:
    virtual ~SystemInfo() = default;
    virtual std::string os_name() const = 0;  // "Android", "Linux", ...
    virtual bool is_debug_build() const = 0;
    virtual double view_width() const = 0;    // view units; the view is 600 high
    // Locale names in order of preference ("de_CH", "en"); empty when unknown.
    virtual std::vector<std::string> preferred_languages() const { return {}; }
    virtual void open_url(std::string_view url) = 0;
    virtual void quit() = 0;
};

class NullAudio final : public AudioOut {
public:
    void play(std::string_view cue) override { finished_.emplace_back(cue); }
    std::vector<std::string> take_finished() override {
        std::vector<std::string> out;
        out.swap(finished_);
        return out;
    }

private:
    std::vector<std::string> finished_;
};

}  // namespace sprout::engine
