// The window turns SDL's events into the game's own: the left mouse button
// as touch 0, fingers by the lowest free index, the wheel, T, and the app's
// going to the background and closing. Positions come in view units.

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Input.hpp"
#include "platform/sdl/SdlWindow.hpp"

namespace {

using namespace sprout;
using engine::InputType;

// Holds a real window and feeds it made-up SDL events. `log` is declared before `window`, so it is
// destroyed after it.
struct Window {
    std::vector<std::string> log;
    std::unique_ptr<platform::SdlWindow> window;
    // At 1200 x 600 pixels one pixel equals one view unit, so the tests can compare positions
    // without scaling.
    Window() { window = std::make_unique<platform::SdlWindow>("Sprout", "/nonexistent", log, "", std::pair{1200, 600}); }
    std::vector<engine::InputEvent> events(const std::vector<SDL_Event>& sent) {
        // Opening a window makes SDL queue events of its own. Pumping collects them and flushing
        // discards them, so the result holds just what `sent` produced.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        // SDL_PushEvent takes a non-const pointer and copies the event into its queue, so the
        // loop's own copy may go out of scope afterwards.
        for (SDL_Event e : sent) SDL_PushEvent(&e);
        engine::InputQueue queue;
        window->poll(queue);
        return queue.take();
    }
};

SDL_Event mouse_button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// The button state and the relative motion stay zero, so the window has to work out drags from the
// presses and positions it has seen.
SDL_Event mouse_motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not in pixels.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Six events go in and five come out, as the right button gives none. The drag's relative move is
// its distance from the press: 130 - 100 = 30 and 40 - 50 = -10.
TEST(SdlInput, TheLeftButtonIsTouchZeroInViewUnits) {
    Window w;
    // The window is 600 pixels high: one pixel a view unit.
    const auto got = w.events({mouse_motion(10, 10), mouse_button(SDL_MOUSEBUTTONDOWN, 100, 50), mouse_motion(130, 40),
                               mouse_button(SDL_MOUSEBUTTONUP, 130, 40), mouse_motion(200, 200),
                               mouse_button(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT)});
    // A move with no button down is a hover: the armed tool's icon follows it.
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[0].type, InputType::Hover);
    EXPECT_EQ(got[0].position, (engine::Vec2{10, 10}));
    EXPECT_EQ(got[1].type, InputType::TouchPress);
    EXPECT_EQ(got[1].position, (engine::Vec2{100, 50}));
    EXPECT_EQ(got[2].type, InputType::TouchDrag);
    EXPECT_EQ(got[2].relative, (engine::Vec2{30, -10}));
    EXPECT_EQ(got[3].type, InputType::TouchRelease);
    // After the release the same kind of motion is a hover again, so letting go must clear the
    // held state.
    EXPECT_EQ(got[4].type, InputType::Hover);
    EXPECT_EQ(got[4].position, (engine::Vec2{200, 200}));
    for (const auto& e : got) EXPECT_EQ(e.index, 0);
}

// Finger 40 takes index 0 and finger 41 takes 1. Lifting 40 frees 0, which finger 42 then gets
// although 41 is still down. Finger 99 moves without having landed and yields nothing.
TEST(SdlInput, FingersTakeTheLowestFreeIndex) {
    Window w;
    const auto got = w.events({finger(SDL_FINGERDOWN, 40, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 41, 0.25f, 0.5f),
                               finger(SDL_FINGERUP, 40, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 42, 0.1f, 0.1f),
                               finger(SDL_FINGERMOTION, 99, 0.1f, 0.1f)});
    ASSERT_EQ(got.size(), 4u) << "a finger that never landed is dropped";
    EXPECT_EQ(got[0].index, 0);
    EXPECT_EQ(got[1].index, 1);
    EXPECT_EQ(got[2].index, 0);
    EXPECT_EQ(got[3].index, 0);
    EXPECT_EQ(got[1].position, (engine::Vec2{300, 300}));  // a quarter of the 1200-unit width
}

TEST(SdlInput, WheelKeysAndTheAppsEvents) {
    Window w;
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    SDL_Event t{};
    t.type = SDL_KEYDOWN;
    t.key.keysym.sym = SDLK_t;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    SDL_Event p{};
    p.type = SDL_KEYDOWN;
    p.key.keysym.sym = SDLK_p;
    SDL_Event space{};
    space.type = SDL_KEYDOWN;
    space.key.keysym.sym = SDLK_SPACE;
    const auto got = w.events({mouse_motion(60, 30), wheel, t, background, quit, p, space});
    // One game event for each SDL event, in the order sent; the quit does not cut off the keys
    // queued behind it.
    ASSERT_EQ(got.size(), 7u);
    EXPECT_EQ(got[0].type, InputType::Hover);
    EXPECT_EQ(got[1].type, InputType::Wheel);
    EXPECT_EQ(got[1].notches, 2.0);
    // The wheel event was sent without a position, so this one comes from the mouse motion before
    // it.
    EXPECT_EQ(got[1].position, (engine::Vec2{60, 30}));
    EXPECT_EQ(got[2].key, engine::Key::t);
    EXPECT_EQ(got[3].app, engine::AppEvent::background);
    EXPECT_EQ(got[4].app, engine::AppEvent::quit);
    EXPECT_EQ(got[5].key, engine::Key::p);
    EXPECT_EQ(got[6].key, engine::Key::space);
}

// The modifier travels inside the event, so Alt can be held for one key press without sending an
// Alt key event.
SDL_Event key_down(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
}

// F11 and Alt+Enter belong to the window: the game sees neither, and Enter
// alone is still the confirmations' OK.
TEST(SdlInput, FullscreenKeysAreTheWindowsOwn) {
    Window w;
    // Showing the window with no kept place must leave it windowed, which is the starting point
    // for the toggles below.
    w.window->show(std::nullopt);
    ASSERT_FALSE(w.window->place().fullscreen);
    // Three toggles in a row: F11 turns fullscreen on, left Alt with Enter turns it off, and right
    // Alt with the keypad's Enter turns it on again.
    EXPECT_TRUE(w.events({key_down(SDLK_F11)}).empty());
    EXPECT_TRUE(w.window->place().fullscreen);
    EXPECT_TRUE(w.events({key_down(SDLK_RETURN, KMOD_LALT)}).empty());
    EXPECT_FALSE(w.window->place().fullscreen);
    EXPECT_TRUE(w.events({key_down(SDLK_KP_ENTER, KMOD_RALT)}).empty());
    EXPECT_TRUE(w.window->place().fullscreen);
    const auto enter = w.events({key_down(SDLK_RETURN)});
    ASSERT_EQ(enter.size(), 1u);
    EXPECT_EQ(enter[0].key, engine::Key::enter);
    // Still fullscreen from the third toggle: Enter without Alt must reach the game and leave the
    // window as it is.
    EXPECT_TRUE(w.window->place().fullscreen);
}

}  // namespace
