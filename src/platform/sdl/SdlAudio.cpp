/*
 * Plays named sound cues by giving each one the mixer channel whose number is its index in cues_,
 * with its sound at the same index in chunks_. Ends of sounds travel the other way: the mixer's
 * callback queues channel numbers under a mutex, and take_finished turns them back into cue names
 * when the game asks. Nothing is delivered until that call.
 */
#include "platform/sdl/SdlAudio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

namespace sprout::platform {

namespace {
// The mixer reports ended channels on its own thread.
std::mutex g_finished_mutex;
// At file scope because the mixer's callback gets only a channel number, no object; every SdlAudio
// would share this queue.
std::vector<int> g_finished;
}  // namespace

SdlAudio::SdlAudio(const std::string& asset_dir, const std::vector<std::string>& cues, std::vector<std::string>& log)
    : cues_(cues) {
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        log.push_back(std::string("Sound is off: ") + Mix_GetError());
        return;
    }
    open_ = true;
    Mix_AllocateChannels(static_cast<int>(cues_.size()));
    Mix_ChannelFinished(&SdlAudio::on_channel_finished);
    for (const std::string& cue : cues_) {
        const std::string base = asset_dir + "/sounds/" + cue;
        // The browser's page carries its cues as Ogg Vorbis, a sixth of the WAVs' size.
        SDL_RWops* file = SDL_RWFromFile((base + ".ogg").c_str(), "rb");
        if (!file) file = SDL_RWFromFile((base + ".wav").c_str(), "rb");
        Mix_Chunk* chunk = file ? Mix_LoadWAV_RW(file, 1) : nullptr;
        if (!chunk) log.push_back("Missing sound " + base + ".wav: " + Mix_GetError());
        // A null is kept too, so later cues stay level with their channels.
        chunks_.push_back(chunk);
    }
}

SdlAudio::~SdlAudio() {
    if (!open_) return;
    // Unhooked first, so the halt below queues no ends; chunks are freed only once no channel
    // plays them.
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    for (Mix_Chunk* c : chunks_) {
        if (c) Mix_FreeChunk(c);
    }
    Mix_CloseAudio();
}

void SdlAudio::on_channel_finished(int channel) {
    std::lock_guard lock(g_finished_mutex);
    g_finished.push_back(channel);
}

void SdlAudio::play(std::string_view cue) {
    const int channel = channel_of(cue);
    if (channel < 0) return;
    Mix_Chunk* chunk = chunks_[static_cast<std::size_t>(channel)];
    if (!open_ || !chunk) {
        on_channel_finished(channel);  // a silent cue ends at once
        return;
    }
    Mix_PlayChannel(channel, chunk, 0);
}

int SdlAudio::channel_of(std::string_view cue) const {
    for (std::size_t i = 0; i < cues_.size(); ++i) {
        if (cues_[i] == cue) return static_cast<int>(i);
    }
    return -1;
}

void SdlAudio::play_loop(std::string_view cue) {
    const int channel = channel_of(cue);
    if (channel < 0 || !open_ || !chunks_[static_cast<std::size_t>(channel)]) return;
    Mix_PlayChannel(channel, chunks_[static_cast<std::size_t>(channel)], -1);
}

void SdlAudio::stop(std::string_view cue) {
    const int channel = channel_of(cue);
    // Halting a playing channel also runs the callback, so a stopped cue comes out of
    // take_finished like one that ended.
    if (channel >= 0 && open_) Mix_HaltChannel(channel);
}

std::vector<std::string> SdlAudio::take_finished() {
    std::vector<int> channels;
    {
        std::lock_guard lock(g_finished_mutex);
        // Swapping keeps the lock short; ends reported from here on wait for the next call.
        channels.swap(g_finished);
    }
    std::vector<std::string> out;
    for (int c : channels) {
        // A restarted cue also reports its cut-off sound; it plays on.
        if (c < 0 || static_cast<std::size_t>(c) >= cues_.size()) continue;
        if (open_ && chunks_[static_cast<std::size_t>(c)] && Mix_Playing(c)) continue;
        out.push_back(cues_[static_cast<std::size_t>(c)]);
    }
    return out;
}

}  // namespace sprout::platform
