// artc: compiles the pixel-art sources into the atlas and the clip tables.
//
//   artc [--atlas-dir DIR] [--preview FILE.png] [--icon SIZE FILE.png]... OUT_DIR SOURCE...
//
// SOURCE is a .art file or a folder searched for them. OUT_DIR receives
// art_manifest.hpp and art_manifest.cpp; atlas.png goes to --atlas-dir
// (default OUT_DIR).

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "art.hpp"

namespace fs = std::filesystem;

namespace {

// Turns a command line into Options, then loads the sources, builds the atlas and writes the
// manifest pair and the PNG files. parse_options only reads arguments and returns nothing on bad
// usage, so no file is touched before the whole command line is accepted. Below that point
// failures travel as exceptions up to main, which maps them to exit codes: 2 for usage, 1 for a
// failed run, 0 for success.
struct Options {
    fs::path out_dir;
    fs::path atlas_dir;
    std::optional<fs::path> preview;
    std::vector<std::pair<int, fs::path>> icons;  // the home-screen icon, SIZE pixels square
    std::vector<fs::path> sources;
};

constexpr const char* kUsage =
    "usage: artc [--atlas-dir DIR] [--preview FILE.png] [--icon SIZE FILE.png]... OUT_DIR SOURCE...\n";

std::optional<Options> parse_options(int argc, char** argv) {
    Options options;
    std::vector<fs::path> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool takes_value = arg == "--atlas-dir" || arg == "--preview";
        if (takes_value && i + 1 >= argc) return std::nullopt;
        if (arg == "--icon") {
            if (i + 2 >= argc) return std::nullopt;
            const int size = std::atoi(argv[i + 1]);
            // atoi gives 0 for text that is not a number, so this range check turns that away too.
            if (size < 16 || size > 1024) return std::nullopt;
            options.icons.emplace_back(size, fs::path(argv[i + 2]));
            // Skips SIZE and FILE.png; the loop's own ++i then steps past the flag itself.
            i += 2;
            continue;
        }
        if (arg == "--atlas-dir") options.atlas_dir = argv[++i];
        else if (arg == "--preview") options.preview = fs::path(argv[++i]);
        else if (arg.starts_with("--")) return std::nullopt;
        else positional.emplace_back(arg);
    }
    // The first positional is OUT_DIR and the rest are sources, so at least one source is
    // required.
    if (positional.size() < 2) return std::nullopt;
    options.out_dir = positional.front();
    options.sources.assign(positional.begin() + 1, positional.end());
    // Has to wait until the loop is done, because OUT_DIR may come after the flags.
    if (options.atlas_dir.empty()) options.atlas_dir = options.out_dir;
    return options;
}

void write_text(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    // A failed open leaves the stream in a failed state, and flushing brings out errors on
    // buffered data, so this one test covers opening and writing.
    if (!out.flush()) throw artc::ArtError(path.string(), 0, "cannot write");
}

// The surface borrows the canvas pixels rather than copying them, so the canvas must outlive it,
// and freeing the surface leaves the pixels alone. The pitch is in bytes: width times the size of
// one Rgba.
void write_png(const fs::path& path, const artc::Canvas& canvas) {
    // Rgba is laid out byte by byte, which is what RGBA32 means on any endianness.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<artc::Rgba*>(canvas.pixels.data()), canvas.width, canvas.height, 32,
        canvas.width * static_cast<int>(sizeof(artc::Rgba)), SDL_PIXELFORMAT_RGBA32);
    if (!surface) throw artc::ArtError(path.string(), 0, std::string("cannot make surface: ") + SDL_GetError());
    const int saved = IMG_SavePNG(surface, path.string().c_str());
    SDL_FreeSurface(surface);
    if (saved != 0) throw artc::ArtError(path.string(), 0, std::string("cannot write: ") + IMG_GetError());
}

void run(const Options& options) {
    // Loading and packing come before the folders are made, so a source error leaves the output as
    // it was.
    const std::vector<artc::Sprite> sprites = artc::load_sprites(artc::collect_sources(options.sources));
    const artc::Atlas atlas = artc::build_atlas(sprites);
    fs::create_directories(options.out_dir);
    fs::create_directories(options.atlas_dir);
    write_text(options.out_dir / "art_manifest.hpp", artc::manifest_header());
    write_text(options.out_dir / "art_manifest.cpp", artc::manifest_source(sprites, atlas));
    write_png(options.atlas_dir / "atlas.png", atlas.canvas);
    if (options.preview) write_png(*options.preview, artc::render_preview(sprites));
    for (const auto& [size, path] : options.icons) write_png(path, artc::render_icon(sprites, size));
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = parse_options(argc, argv);
    if (!options) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    try {
        run(*options);
    } catch (const artc::ArtError& e) {
        // ArtError derives from std::runtime_error, so it must be caught before std::exception.
        // Its text already starts with the file, hence no artc prefix here.
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artc: %s\n", e.what());
        return 1;
    }
    return 0;
}
