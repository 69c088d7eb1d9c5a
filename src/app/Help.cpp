// The text of --help.

#include "app/Options.hpp"

namespace sprout::app {

// One string made of adjacent literals, which the language joins without adding anything, so each
// line carries its own newline. The option names are written by hand both here and in
// parse_options, so a change to one needs the other. A value is a separate argument, as shown:
// --lang de works, while --lang=de is an unknown option. Some rules of parse_options are not in
// the text: --window-size takes 64 to 8192 for each side, and --headless without --script is an
// error. An unlisted --lang only gives a warning, but an unlisted --platform ends the parse with
// an error.
const char* const kHelp =
    "Sprout: drop terrain, water, creatures and tools on a strip of land and watch it live.\n"
    "\n"
    "usage: sprout [OPTION]...\n"
    "\n"
    "Options:\n"
    "  --data-dir DIR       the folder of the save, the autosave, settings.json and\n"
    "                       preferences.json (made when missing); one game at a time uses it\n"
    "  --lang CODE          the texts' language: en, de, fr, es or ru (else the system's)\n"
    "  --platform NAME      play as on that system: Linux, Android, Windows, Mac OS X, iOS,\n"
    "                       Emscripten (Android locks four creatures behind adverts)\n"
    "  --clock HH:MM:SS     start the wall clock at this time of day, stepping with the frames\n"
    "  --seed N             seed the game's randomness\n"
    "  --window-size WxH    the window's size in pixels at this launch\n"
    "  --frame-stats        print the median, 99th percentile and worst frame time on exit\n"
    "  --renderer auto|gpu|software\n"
    "                       how the window draws (auto: software when GL runs on the processor)\n"
    "  --script FILE|-      run the automation driver's commands from FILE (- for standard input)\n"
    "  --headless           no window: run --script in frames of exactly 1/60 s\n"
    "  --list-kinds         print the kind names a script may spawn, one a line\n"
    "  --version            print the version\n"
    "  -h, --help           print this text\n"
    "\n"
    "Keys:\n"
    "  F11, Alt+Enter       fullscreen on and off\n"
    "  Esc                  close the topmost pop-up or panel; quit when none is open\n"
    "  Enter                OK of an open confirmation\n"
    "  T                    the time scale 1, 2, 4, 16\n"
    "  drag, wheel, pinch   look around and zoom\n"
    "\n"
    "The save is game-data.json in the data folder: by default\n"
    "$XDG_DATA_HOME/Sprout/Sprout/ (~/.local/share/Sprout/Sprout/). The window's size,\n"
    "place and fullscreen are kept in preferences.json beside it.\n"
    "\n"
    "The driver's commands are described in the README (\"The automation driver\"),\n"
    "installed as share/doc/sprout/README.md (/usr/share/doc/sprout/ from the package).\n";

}  // namespace sprout::app
