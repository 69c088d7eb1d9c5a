/*
 * Opens the game's window on SDL, turns SDL events into engine input, and shows or saves drawn
 * frames. The constructor tries a GPU renderer unless software was chosen, falls back to a
 * software one, and builds the drawer on whichever it got. From then on poll() feeds events
 * through translate(), which also keeps the windowed place and the refresh length current as the
 * window moves. present() and screenshot() draw through the same drawer, but only present() waits
 * in pace().
 */
#include "platform/sdl/SdlWindow.hpp"

#include "platform/sdl/PixelFont.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <stdexcept>
#include <string_view>

namespace sprout::platform {

namespace {
// Used here only as starting values for size queries, so a query that fails without writing leaves
// a usable size.
constexpr int kStartWidth = 1280;
constexpr int kStartHeight = 720;

// SDL falls back to its drivers that draw off the screen when there is no
// display; a window game there runs unseen for ever. They are for a player
// who names them in SDL_VIDEODRIVER.
bool is_unseen_fallback() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return true;
    if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) return false;
    // The name must match the running driver, whatever its case: "Dummy" allows the dummy driver,
    // while an unset variable refuses it.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return !asked || SDL_strcasecmp(asked, driver) != 0;
}

// Tells apart the two ways SDL_Init can fail: with no display named it becomes NoDisplay,
// otherwise SDL's own error. An empty DISPLAY or WAYLAND_DISPLAY counts as unset.
bool has_display_named() {
    const char* x11 = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland) || SDL_getenv("SDL_VIDEODRIVER");
}

// Usable bounds leave out task bars and docks. Displays that fail the query or have no area are
// skipped, and an error count below zero gives an empty list.
std::vector<ScreenRect> usable_displays() {
    std::vector<ScreenRect> out;
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0) out.push_back({r.x, r.y, r.w, r.h});
    }
    return out;
}
bool is_fullscreen_key(const SDL_Keysym& key) {
    const bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
    return key.sym == SDLK_F11 || (enter && (key.mod & KMOD_ALT) != 0);
}

#if defined(_WIN32)
// GL entry points on Windows use the stdcall convention; on 32-bit builds a call through a plain
// pointer would upset the stack.
#define SPROUT_GL_CALL __stdcall
#else
#define SPROUT_GL_CALL
#endif
constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

// The GL driver's name for itself, asked in the renderer's own context
// (current once the renderer is made); empty for a renderer not on GL.
std::string gl_renderer_name(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return {};
    // A part match, so that the GL ES renderers ("opengles2") are asked as well as "opengl".
    if (std::string_view(info.name).find("opengl") == std::string_view::npos) return {};
    using GetString = const unsigned char*(SPROUT_GL_CALL*)(unsigned);
    const auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get ? get(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}
}  // namespace

SdlWindow::SdlWindow(const std::string& title, const std::string& asset_dir, std::vector<std::string>& log,
                     std::string os_override, std::pair<int, int> size, RendererChoice renderer)
    : os_(os_override.empty() ? std::string(SDL_GetPlatform()) : std::move(os_override)) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (!has_display_named()) throw NoDisplay();
        throw std::runtime_error(SDL_GetError());
    }
    if (is_unseen_fallback()) {
        // A constructor that throws never reaches the destructor, so SDL is shut down here.
        SDL_Quit();
        throw NoDisplay();
    }
    // Sound starts apart from video so that a machine without it still gets a window, with a line
    // in the log.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) log.push_back(std::string("Sound is off: ") + SDL_GetError());
    // "0" is nearest-pixel sampling. SDL reads the hint as a texture is created, so it must be set
    // before the drawer is built.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    if (renderer != RendererChoice::software) open_gpu(title, size, renderer, log);
    // open_gpu leaves both window_ and renderer_ null when it gives up, so this starts again with
    // a new window.
    if (!renderer_) open_software(title, size);
    if (!renderer_) throw std::runtime_error(SDL_GetError());
    // The position is a placeholder: show() calls keep_windowed_rect() to fill in the real one.
    windowed_ = {0, 0, size.first, size.second};
#if !defined(__EMSCRIPTEN__)
    set_icon(asset_dir, log);  // a page's icon is its manifest's
#endif
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.name) renderer_name_ = info.name;
    paced_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0 && SDL_GetHintBoolean(SDL_HINT_RENDER_VSYNC, SDL_TRUE);
    // Must come after paced_ is set, since it returns at once for a window that is not paced.
    measure_refresh();
    drawer_ = std::make_unique<SdlRenderer>(renderer_, asset_dir + "/atlas.png", asset_dir + "/" + kFontFile, log);
}

void SdlWindow::open(const std::string& title, std::pair<int, int> size) {
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.first,
                               size.second, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!window_) throw std::runtime_error(SDL_GetError());
}

// Hidden until show(): a window given up for the software one never
// flashes on the screen, and the kept place is taken before it is seen.
void SdlWindow::open_gpu(const std::string& title, std::pair<int, int> size, RendererChoice choice,
                         std::vector<std::string>& log) {
    open(title, size);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Logged only when the GPU was asked for by name; the automatic choice falls back without a
    // word.
    if (!renderer_ && choice == RendererChoice::gpu) {
        log.push_back(std::string("No GPU renderer, drawing in software: ") + SDL_GetError());
    }
    // Only the automatic choice turns down a GL driver that draws on the processor; an explicit
    // gpu choice keeps it.
    if (renderer_ && choice == RendererChoice::automatic && is_software_rasteriser(gl_renderer_name(renderer_))) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (renderer_) return;
    SDL_DestroyWindow(window_);
    window_ = nullptr;
}

// SDL would present even its software renderer's frames through a GL
// texture, and so through the same processor rasteriser; the hint must be
// set before the window's first surface.
void SdlWindow::open_software(const std::string& title, std::pair<int, int> size) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    open(title, size);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
}

void SdlWindow::set_icon(const std::string& asset_dir, std::vector<std::string>& log) {
    const std::string path = asset_dir + "/icon.png";
    SDL_Surface* icon = IMG_Load(path.c_str());
    if (!icon) {
        log.push_back("No window icon: cannot read " + path);
        return;
    }
    SDL_SetWindowIcon(window_, icon);
    // SDL keeps its own copy of the icon, so the surface can go at once.
    SDL_FreeSurface(icon);
}

void SdlWindow::show(std::optional<WindowPlace> wanted) {
    if (wanted) wanted = clamp_to_displays(*wanted, usable_displays());
    // X takes a place only from a window it has mapped.
    SDL_ShowWindow(window_);
    if (wanted) {
        const ScreenRect& r = wanted->rect;
        SDL_SetWindowSize(window_, r.w, r.h);
        SDL_SetWindowPosition(window_, r.x, r.y);
    }
    // Records the windowed place before any switch to fullscreen, so that leaving fullscreen has
    // somewhere to return to.
    keep_windowed_rect();
    if (wanted && wanted->fullscreen) toggle_fullscreen();
}

// The place kept is the frame's: SDL reports where the inside of the
// window is, but a window manager puts the frame where it is asked to, so
// keeping the inside would move the window down by its title bar at every
// launch.
void SdlWindow::keep_windowed_rect() {
    // In fullscreen the window covers the display; recording that would lose the place to go back
    // to.
    if (fullscreen_) return;
    int top = 0, left = 0;
    // With the inside at (100, 130) under a 30 pixel title bar and no left border, the place kept
    // is (100, 100). Where borders are unknown both stay 0 and the inside's position is kept.
    SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr);
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    windowed_.x -= left;
    windowed_.y -= top;
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
}

WindowPlace SdlWindow::place() const { return {windowed_, fullscreen_}; }

void SdlWindow::toggle_fullscreen() {
    keep_windowed_rect();
    const bool on = !fullscreen_;
    // On failure fullscreen_ keeps its value, so it still tells the window's real state.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return;
    // Set before the move and resize events of the switch are polled, so keep_windowed_rect()
    // ignores those that come from going fullscreen.
    fullscreen_ = on;
    if (on) return;
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
}

SdlWindow::~SdlWindow() {
    // The drawer was built on renderer_, so it goes first; left to the member's own destruction it
    // would outlive both the renderer and SDL.
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    IMG_Quit();
    SDL_Quit();
}

void SdlWindow::poll(engine::InputQueue& out) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) translate(e, out);
}

// Mouse positions come in window coordinates, which on a high-density
// screen are not the renderer's pixels.
engine::Vec2 SdlWindow::window_to_view(double x, double y) const {
    int w = kStartWidth, h = kStartHeight;
    SDL_GetWindowSize(window_, &w, &h);
    // One factor, taken from the height, serves both axes: in a window 720 high, y = 720 maps to
    // kViewHeight and x is scaled alike. A height of 0 would divide by zero, so it scales by 1.
    const double scale = h > 0 ? engine::kViewHeight / h : 1.0;
    return {x * scale, y * scale};
}

// A case that breaks pushes exactly one event; one that returns pushes nothing, because the event
// was handled here or does not concern the game.
void SdlWindow::translate(const SDL_Event& e, engine::InputQueue& out) {
    using engine::InputType;
    engine::InputEvent ev;
    switch (e.type) {
        case SDL_QUIT:
            ev.type = InputType::App;
            ev.app = engine::AppEvent::quit;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            ev.type = InputType::App;
            ev.app = engine::AppEvent::background;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                keep_windowed_rect();
            }
            if (e.window.event == SDL_WINDOWEVENT_MOVED) measure_refresh();  // perhaps onto another display
            return;
        case SDL_KEYDOWN:
            // Auto-repeat is dropped, so a held key counts once and a held F11 does not switch
            // back and forth.
            if (e.key.repeat != 0) return;
            // Tested before the key table, so Alt+Enter does not also reach the game as enter.
            if (is_fullscreen_key(e.key.keysym)) {
                toggle_fullscreen();
                return;
            }
            ev.type = InputType::Key;
            switch (e.key.keysym.sym) {
                case SDLK_t: ev.key = engine::Key::t; break;
                case SDLK_p: ev.key = engine::Key::p; break;
                case SDLK_SPACE: ev.key = engine::Key::space; break;
                // The game decides: it closes a pop-up, or quits.
                case SDLK_ESCAPE:
                case SDLK_AC_BACK: ev.key = engine::Key::escape; break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER: ev.key = engine::Key::enter; break;
                default: return;
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const double width = view_width();
            // SDL gives finger positions as fractions of the window: x = 0.5 becomes half of
            // view_width().
            ev.position = {e.tfinger.x * width, e.tfinger.y * engine::kViewHeight};
            ev.relative = {e.tfinger.dx * width, e.tfinger.dy * engine::kViewHeight};
            if (e.type == SDL_FINGERDOWN) {
                ev.type = InputType::TouchPress;
                ev.index = fingers_.press(e.tfinger.fingerId);
            } else if (e.type == SDL_FINGERMOTION) {
                ev.type = InputType::TouchDrag;
                ev.index = fingers_.find(e.tfinger.fingerId);
            } else {
                ev.type = InputType::TouchRelease;
                ev.index = fingers_.release(e.tfinger.fingerId);
            }
            // A negative index means the finger has no slot, so its event is dropped.
            if (ev.index < 0) return;
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touch screens also send made-up mouse events; the fingers count.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            mouse_at_ = window_to_view(e.button.x, e.button.y);
            // Drops a press while already down and a release while already up, so presses and
            // releases strictly alternate. The position above is still updated.
            if ((e.type == SDL_MOUSEBUTTONDOWN) == mouse_down_) return;
            mouse_down_ = e.type == SDL_MOUSEBUTTONDOWN;
            ev.type = mouse_down_ ? InputType::TouchPress : InputType::TouchRelease;
            ev.position = mouse_at_;
            break;
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            const engine::Vec2 at = window_to_view(e.motion.x, e.motion.y);
            // Worked out from the last position, in view units, so it must be read before
            // mouse_at_ is overwritten.
            ev.relative = at - mouse_at_;
            mouse_at_ = at;
            ev.type = mouse_down_ ? InputType::TouchDrag : InputType::Hover;
            ev.position = at;
            break;
        }
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID || e.wheel.y == 0) return;
            ev.type = InputType::Wheel;
            // Flipped ("natural") scrolling reports the opposite sign; negating it gives the
            // wheel's usual direction again.
            ev.notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            ev.position = mouse_at_;
            break;
        default: return;
    }
    out.push(ev);
}

std::vector<std::string> SdlWindow::preferred_languages() const {
    std::vector<std::string> out;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return out;
    // The list ends at an entry whose language is null. Only the language is kept, not the
    // country.
    for (const SDL_Locale* l = locales; l->language; ++l) out.emplace_back(l->language);
    SDL_free(locales);
    return out;
}

double SdlWindow::view_width() const {
    int w = kStartWidth, h = kStartHeight;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return engine::view_width_for(w, h);
}

void SdlWindow::present(const engine::DrawList& list, const engine::CameraView& camera) {
    int w = kStartWidth, h = kStartHeight;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    drawer_->draw(list, camera, h);
    // Waits after drawing, so the time spent drawing counts towards the refresh.
    pace();
    SDL_RenderPresent(renderer_);
}

void SdlWindow::measure_refresh() {
    if (!paced_) return;
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    // SDL reports a rate of 0 when it does not know it; 60 then stands in, which also keeps the
    // division below from dividing by zero.
    const int hz = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0
                       ? mode.refresh_rate
                       : 60;
    // A counter of 10,000,000 ticks a second at 60 Hz gives 166,666 ticks a frame.
    refresh_ = SDL_GetPerformanceFrequency() / static_cast<std::uint64_t>(hz);
}

void SdlWindow::pace() {
    if (!paced_) return;
    const std::uint64_t now = SDL_GetPerformanceCounter();
    if (now < next_present_) {
        // Rounds down to whole milliseconds: 5,400 ticks left at 1,000,000 a second wait 5 ms.
        SDL_Delay(static_cast<Uint32>((next_present_ - now) * 1000 / SDL_GetPerformanceFrequency()));
        // Counts from the deadline, not from the time of waking, so small errors in the delay do
        // not add up.
        next_present_ += refresh_;
        return;
    }
    // Late (or the first frame): the next refresh counts from now.
    next_present_ = now + refresh_;
}

bool SdlWindow::screenshot(const engine::DrawList& list, const engine::CameraView& camera, const std::string& path,
                           std::vector<std::string>& log) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    drawer_->draw(list, camera, h);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    bool ok = surface != nullptr;
    // Read before any present, after which the back buffer's contents are no longer certain. Each
    // step runs only if the one before it worked, so the log names the first failure.
    ok = ok && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, surface->pixels, surface->pitch) == 0;
    ok = ok && IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) log.push_back("Screenshot " + path + " failed: " + SDL_GetError());
    if (surface) SDL_FreeSurface(surface);
    return ok;
}

bool SdlWindow::is_debug_build() const {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

// A string_view need not end in a null character, so it is copied into a string that does.
void SdlWindow::open_url(std::string_view url) { SDL_OpenURL(std::string(url).c_str()); }

std::string SdlWindow::pref_path() {
    char* raw = SDL_GetPrefPath("Sprout", "Sprout");
    // Keeps the trailing separator, so a file name can be appended either way.
    if (!raw) return "./";
    std::string path = raw;
    SDL_free(raw);
    return path;
}

}  // namespace sprout::platform
