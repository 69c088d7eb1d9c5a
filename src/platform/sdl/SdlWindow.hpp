#pragma once
// The game window: SDL set-up, the renderer, events, presenting frames and
// screenshots, and the facts of the system the game asks for.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/DrawList.hpp"
#include "engine/Input.hpp"
#include "engine/Platform.hpp"
#include "platform/WindowPlace.hpp"
#include "platform/sdl/RendererChoice.hpp"
#include "platform/sdl/SdlRenderer.hpp"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace sprout::platform {

// There is no display to open a window on (SDL would fall back to drawing
// off the screen, where no one sees it).
struct NoDisplay : std::runtime_error {
    NoDisplay() : std::runtime_error("no display") {}
};

class SdlWindow final : public engine::SystemInfo {
public:
    // Throws NoDisplay without a display, std::runtime_error when no window
    // can be opened at all. The window stays hidden until show().
    SdlWindow(const std::string& title, const std::string& asset_dir, std::vector<std::string>& log,
              std::string os_override = {}, std::pair<int, int> size = {1280, 720},
              RendererChoice renderer = RendererChoice::automatic);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Turns SDL's events into the game's: fingers (and on desktop the left
    // mouse button, as touch 0) in view units, the wheel, keys, and the
    // app's going to the background and closing.
    void poll(engine::InputQueue& out);
    // Puts the window where it was (brought onto the displays present) and
    // shows it.
    void show(std::optional<WindowPlace> place);
    // Where it is now; its windowed place while fullscreen.
    WindowPlace place() const;
    // F11 and Alt+Enter: the desktop's whole screen, or the window again.
    void toggle_fullscreen();
    void present(const engine::DrawList& list, const engine::CameraView& camera);
    // Draws the frame off the screen and writes it as a PNG; false (and a
    // line on the log) on failure.
    bool screenshot(const engine::DrawList& list, const engine::CameraView& camera, const std::string& path,
                    std::vector<std::string>& log);

    std::string os_name() const override { return os_; }
    bool is_debug_build() const override;
    double view_width() const override;
    std::vector<std::string> preferred_languages() const override;
    void open_url(std::string_view url) override;
    void quit() override { quit_requested_ = true; }
    bool quit_requested() const { return quit_requested_; }
    // SDL's name of the renderer that draws ("software", "opengl", ...).
    const std::string& renderer_name() const { return renderer_name_; }

    // The user data folder SDL gives this game, with a trailing separator.
    static std::string pref_path();

private:
    void set_icon(const std::string& asset_dir, std::vector<std::string>& log);
    void keep_windowed_rect();
    // Hidden until show().
    void open(const std::string& title, std::pair<int, int> size);
    // A GPU renderer, or none when there is none or (automatic) its GL
    // driver draws on the processor.
    void open_gpu(const std::string& title, std::pair<int, int> size, RendererChoice choice,
                  std::vector<std::string>& log);
    void open_software(const std::string& title, std::pair<int, int> size);
    // Waits out the rest of the screen's refresh where nothing else does.
    void pace();
    void measure_refresh();
    engine::Vec2 window_to_view(double x, double y) const;
    void translate(const SDL_Event& e, engine::InputQueue& out);
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderer> drawer_;
    std::string os_;
    std::string renderer_name_;
    // SDL's software renderer ignores vsync: the window paces it, unless
    // vsync is off (SDL_RENDER_VSYNC=0).
    bool paced_ = false;
    std::uint64_t next_present_ = 0;  // in SDL's performance counter
    std::uint64_t refresh_ = 0;       // the display's refresh, in the same; kept as the window moves
    bool quit_requested_ = false;
    engine::TouchSlots fingers_;
    bool mouse_down_ = false;
    engine::Vec2 mouse_at_{};  // view units
    ScreenRect windowed_;  // the place to go back to from fullscreen
    bool fullscreen_ = false;
};

}  // namespace sprout::platform
