// Reading .art sources. One pass over the lines builds the sprite; names that
// may be used before they are defined (a key's image) are resolved at the end.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

#include "art.hpp"

namespace artc {

namespace {

// Turns .art text into checked Sprite values and gathers them from files and folders. parse_art
// feeds numbered lines to a Parser, which fills one sprite and remembers where things were
// defined; finish then makes the checks that need the whole file and links keys to images.
// load_sprites adds the default clips to each parsed sprite, sorts by name and rejects duplicates.
// The first problem found throws an ArtError naming the file and, where known, the line.
std::string locate(const std::string& file, int line) {
    if (line <= 0) return file;
    return file + ":" + std::to_string(line);
}

}  // namespace

ArtError::ArtError(const std::string& file, int line, const std::string& message)
    : std::runtime_error(locate(file, line) + ": " + message) {}

// Indexed by the value palette_digit returns, so the order is part of the .art format: moving an
// entry recolours existing art. kClear has no entry here, so callers test for it before indexing.
const std::array<Rgba, 32> kPalette = {{
    {0x00, 0x00, 0x00, 255}, {0x22, 0x20, 0x34, 255}, {0x45, 0x28, 0x3c, 255}, {0x66, 0x39, 0x31, 255},
    {0x8f, 0x56, 0x3b, 255}, {0xdf, 0x71, 0x26, 255}, {0xd9, 0xa0, 0x66, 255}, {0xee, 0xc3, 0x9a, 255},
    {0xfb, 0xf2, 0x36, 255}, {0x99, 0xe5, 0x50, 255}, {0x6a, 0xbe, 0x30, 255}, {0x37, 0x94, 0x6e, 255},
    {0x4b, 0x69, 0x2f, 255}, {0x52, 0x4b, 0x24, 255}, {0x32, 0x3c, 0x39, 255}, {0x3f, 0x3f, 0x74, 255},
    {0x30, 0x60, 0x82, 255}, {0x5b, 0x6e, 0xe1, 255}, {0x63, 0x9b, 0xff, 255}, {0x5f, 0xcd, 0xe4, 255},
    {0xcb, 0xdb, 0xfc, 255}, {0xff, 0xff, 0xff, 255}, {0x9b, 0xad, 0xb7, 255}, {0x84, 0x7e, 0x87, 255},
    {0x69, 0x6a, 0x6a, 255}, {0x59, 0x56, 0x52, 255}, {0x76, 0x42, 0x8a, 255}, {0xac, 0x32, 0x32, 255},
    {0xd9, 0x57, 0x63, 255}, {0xd7, 0x7b, 0xba, 255}, {0x8f, 0x97, 0x4a, 255}, {0x8a, 0x6f, 0x30, 255},
}};

// Returns the index, or -1 when there is no such image; resolve_keys and image_line both rely on
// the sign.
int Sprite::find_image(std::string_view image) const {
    for (std::size_t i = 0; i < images.size(); ++i)
        if (images[i].name == image) return static_cast<int>(i);
    return -1;
}

// The pointer refers into clips, so adding a clip may leave it dangling. Use it before the vector
// grows.
const Clip* Sprite::find_clip(std::string_view clip) const {
    for (const Clip& c : clips)
        if (c.name == clip) return &c;
    return nullptr;
}

namespace {

std::optional<std::uint8_t> palette_digit(char c) {
    if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(c - '0');
    // Letters carry on from the digits: 'a' is 10 and 'v' is 31, the last palette entry. Capitals
    // are rejected.
    if (c >= 'a' && c <= 'v') return static_cast<std::uint8_t>(c - 'a' + 10);
    if (c == '.') return kClear;
    return std::nullopt;
}

std::string_view trim(std::string_view s) {
    // '\r' counts as blank so that files with Windows line endings parse the same.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// The words are views into s, so the text behind it must stay alive while they are used. Runs of
// blanks count as one separator.
std::vector<std::string_view> split(std::string_view s) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        std::size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
        // Trailing blanks leave i and j both at the end, and this test keeps that from adding an
        // empty word.
        if (j > i) words.push_back(s.substr(i, j - i));
        i = j;
    }
    return words;
}

// Names end up as C++ string literals and in file names, so keep them plain.
bool plain_name(std::string_view name) {
    const auto ok = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    };
    return !name.empty() && std::all_of(name.begin(), name.end(), ok);
}

template <typename T>
std::optional<T> number(std::string_view word) {
    // from_chars does not accept a leading plus, so it is dropped here to allow "dx=+2".
    if (!word.empty() && word.front() == '+') word.remove_prefix(1);
    T value{};
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The number must fill the whole word: "12px" is refused, and so is "1.5" when T is int,
    // because parsing stops at the point.
    if (ec != std::errc{} || end != word.data() + word.size()) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars reads "inf" and "nan" as floats. A NaN would slip past the range checks in
        // key_line and key_option, since comparisons with it are false.
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

// A key's image by name, kept with its line until resolve_keys can look it up and, if need be,
// report it.
struct KeyRef {
    std::string image;
    int line;
};

// Holds one sprite while it is being read. Call line for each source line in order, then finish
// once, which moves the sprite out and leaves the parser spent.
class Parser {
public:
    explicit Parser(const std::string& file) : file_(file) {}

    void line(std::string_view raw, int number);
    Sprite finish();

private:
    [[noreturn]] void fail(const std::string& message) const { throw ArtError(file_, line_, message); }
    [[noreturn]] void fail_at(int line, const std::string& message) const { throw ArtError(file_, line, message); }

    void image_row(std::string_view row);
    void directive(const std::vector<std::string_view>& words);
    void sprite_line(const std::vector<std::string_view>& words);
    void anchor_line(const std::vector<std::string_view>& words);
    void image_line(const std::vector<std::string_view>& words);
    void clip_line(const std::vector<std::string_view>& words);
    void key_line(const std::vector<std::string_view>& words);
    void key_option(Key& key, std::string_view option) const;
    void expect_words(const std::vector<std::string_view>& words, std::size_t low, std::size_t high,
                      const char* usage) const;
    std::string name_word(std::string_view word, const char* what) const;

    void check_sizes() const;
    void resolve_keys();

    // A reference, not a copy: the string given to the constructor must outlive the parser.
    const std::string& file_;
    // The line being read, which fail reports. Checks made in finish use fail_at with a remembered
    // line, because by then this one points at the end of the file.
    int line_ = 0;
    Sprite sprite_;
    // Also serves as the flag for a seen `sprite` line, since real line numbers start at 1.
    int sprite_line_ = 0;
    bool have_anchor_ = false;
    bool in_image_ = false;
    // Grows in step with sprite_.clips and their keys, so key_refs_[c][k] belongs to
    // clips[c].keys[k].
    std::vector<std::vector<KeyRef>> key_refs_;  // per clip, per key
};

// Works in two modes. Inside an image the trimmed text is a pixel row or `end`; elsewhere it is a
// directive.
void Parser::line(std::string_view raw, int number) {
    line_ = number;
    const std::string_view text = trim(raw);
    if (in_image_) {
        // Blank lines between rows are skipped. '#' starts no comment here, so it reaches
        // palette_digit and is reported as an unknown digit.
        if (!text.empty()) image_row(text);
        return;
    }
    // Without a '#', find gives npos and substr keeps the whole line.
    const std::string_view code = trim(text.substr(0, text.find('#')));
    if (code.empty()) return;
    directive(split(code));
}

void Parser::image_row(std::string_view row) {
    Image& image = sprite_.images.back();
    // Tested before the digits, because e, n and d are palette digits as well.
    if (row == "end") {
        if (image.height == 0) fail("image '" + image.name + "' has no rows");
        in_image_ = false;
        return;
    }
    const int width = static_cast<int>(row.size());
    // The first row sets the width and later rows must match it, which keeps pixels a full width
    // by height grid.
    if (image.height > 0 && width != image.width)
        fail("row is " + std::to_string(width) + " pixels wide, image '" + image.name + "' is " +
             std::to_string(image.width));
    for (char c : row) {
        const auto digit = palette_digit(c);
        if (!digit) fail(std::string("unknown palette digit '") + c + "' in image '" + image.name + "'");
        image.pixels.push_back(*digit);
    }
    image.width = width;
    ++image.height;
}

void Parser::directive(const std::vector<std::string_view>& words) {
    using Handler = void (Parser::*)(const std::vector<std::string_view>&);
    struct Entry {
        std::string_view word;
        Handler handler;
    };
    static constexpr Entry kTable[] = {
        {"sprite", &Parser::sprite_line}, {"anchor", &Parser::anchor_line}, {"image", &Parser::image_line},
        {"clip", &Parser::clip_line},     {"key", &Parser::key_line},
    };
    // words.front() is valid because line passes on only text that is not blank, which splits into
    // at least one word.
    for (const Entry& entry : kTable) {
        if (entry.word != words.front()) continue;
        // With this guard, the other handlers can count on the sprite having a name.
        if (sprite_line_ == 0 && entry.word != "sprite") fail("expected `sprite NAME` before anything else");
        (this->*entry.handler)(words);
        return;
    }
    fail("unknown directive '" + std::string(words.front()) + "'");
}

void Parser::expect_words(const std::vector<std::string_view>& words, std::size_t low, std::size_t high,
                          const char* usage) const {
    if (words.size() < low || words.size() > high) fail(std::string("expected `") + usage + "`");
}

std::string Parser::name_word(std::string_view word, const char* what) const {
    if (!plain_name(word))
        fail(std::string(what) + " name '" + std::string(word) + "' may use only letters, digits and _");
    return std::string(word);
}

void Parser::sprite_line(const std::vector<std::string_view>& words) {
    expect_words(words, 2, 2, "sprite NAME");
    if (sprite_line_ != 0) fail("second `sprite` line; one sprite per file");
    sprite_.name = name_word(words[1], "sprite");
    // The path without folders and extension: art/Tree.art gives Tree, so the sprite in it must be
    // called Tree. An empty stem skips the check.
    const std::string stem = std::filesystem::path(file_).stem().string();
    if (!stem.empty() && stem != sprite_.name)
        fail("sprite '" + sprite_.name + "' must live in a file named " + sprite_.name + ".art");
    sprite_line_ = line_;
}

void Parser::anchor_line(const std::vector<std::string_view>& words) {
    expect_words(words, 3, 3, "anchor X Y");
    if (have_anchor_) fail("second `anchor` line");
    const auto x = number<int>(words[1]);
    const auto y = number<int>(words[2]);
    // Negative values pass, and the anchor is not compared with the image size, which may not be
    // known yet.
    if (!x || !y) fail("anchor needs two whole numbers");
    sprite_.anchor_x = *x;
    sprite_.anchor_y = *y;
    have_anchor_ = true;
}

void Parser::image_line(const std::vector<std::string_view>& words) {
    expect_words(words, 2, 2, "image NAME");
    std::string name = name_word(words[1], "image");
    if (sprite_.find_image(name) >= 0) fail("image '" + name + "' is defined twice");
    Image image;
    image.name = std::move(name);
    image.line = line_;
    sprite_.images.push_back(std::move(image));
    // From the next line on, text goes to image_row until `end`.
    in_image_ = true;
}

void Parser::clip_line(const std::vector<std::string_view>& words) {
    expect_words(words, 3, 4, "clip NAME loop|once [smooth]");
    Clip clip;
    clip.name = name_word(words[1], "clip");
    if (sprite_.find_clip(clip.name)) fail("clip '" + clip.name + "' is defined twice");
    if (words[2] != "loop" && words[2] != "once") fail("clip '" + clip.name + "' must be `loop` or `once`");
    clip.loop = words[2] == "loop";
    if (words.size() == 4 && words[3] != "smooth") fail("unknown clip flag '" + std::string(words[3]) + "'");
    // The flag has already been checked, so a fourth word can only be `smooth`.
    clip.smooth = words.size() == 4;
    clip.line = line_;
    sprite_.clips.push_back(std::move(clip));
    // Must follow each push to sprite_.clips, or the references would shift against their clips.
    key_refs_.emplace_back();
}

void Parser::key_line(const std::vector<std::string_view>& words) {
    if (sprite_.clips.empty()) fail("`key` outside a clip");
    // Three fixed words plus up to seven options, one for each entry of kFields; a new option
    // needs the upper bound raised too.
    expect_words(words, 3, 10, "key IMAGE SECONDS [dx=N] [dy=N] [rot=DEG] [sx=S] [sy=S] [alpha=A] [flash=F]");
    const auto seconds = number<float>(words[2]);
    // sample_clip divides by a key's seconds, so zero must not get through.
    if (!seconds || *seconds <= 0) fail("key time must be a positive number of seconds");
    Key key;
    key.seconds = *seconds;
    for (std::size_t i = 3; i < words.size(); ++i) key_option(key, words[i]);
    sprite_.clips.back().keys.push_back(key);
    // The image name may be defined further down, so only its text and line are stored for now.
    key_refs_.back().push_back({std::string(words[1]), line_});
}

// Maps NAME=VALUE to a member of Key through the table, so options may come in any order and a
// repeated one overwrites the earlier value. "alpha=0.5" sets key.alpha to 0.5, while "alpha=2"
// fails the unit range.
void Parser::key_option(Key& key, std::string_view option) const {
    struct Field {
        std::string_view name;
        float Key::*member;
        bool unit;  // limited to 0..1
    };
    static constexpr Field kFields[] = {
        {"dx", &Key::dx, false}, {"dy", &Key::dy, false}, {"rot", &Key::rot, false},
        {"sx", &Key::sx, false}, {"sy", &Key::sy, false}, {"alpha", &Key::alpha, true},
        {"flash", &Key::flash, true},
    };
    const std::size_t eq = option.find('=');
    const std::string_view name = option.substr(0, eq);
    // Without '=' name is the whole option, so a bare "dx" does match a field; the npos test below
    // is what rejects it.
    const auto field = std::find_if(std::begin(kFields), std::end(kFields),
                                    [&](const Field& f) { return f.name == name; });
    if (eq == std::string_view::npos || field == std::end(kFields))
        fail("unknown key option '" + std::string(option) + "'");
    const auto value = number<float>(option.substr(eq + 1));
    if (!value) fail("'" + std::string(name) + "' needs a number");
    if (field->unit && (*value < 0 || *value > 1)) fail("'" + std::string(name) + "' must be within 0..1");
    key.*(field->member) = *value;
}

// Needs at least one image, which finish makes sure of first. The first image sets the size, and
// the error points at the line of the one that differs.
void Parser::check_sizes() const {
    const Image& first = sprite_.images.front();
    for (const Image& image : sprite_.images) {
        if (image.width == first.width && image.height == first.height) continue;
        fail_at(image.line, "image '" + image.name + "' is " + std::to_string(image.width) + "x" +
                                std::to_string(image.height) + ", the sprite's images are " +
                                std::to_string(first.width) + "x" + std::to_string(first.height));
    }
}

void Parser::resolve_keys() {
    for (std::size_t c = 0; c < sprite_.clips.size(); ++c) {
        Clip& clip = sprite_.clips[c];
        // Guarantees a first key in parsed clips, which base_image relies on when it reads the
        // front key of Idle.
        if (clip.keys.empty()) fail_at(clip.line, "clip '" + clip.name + "' has no keys");
        for (std::size_t k = 0; k < clip.keys.size(); ++k) {
            const KeyRef& ref = key_refs_[c][k];
            clip.keys[k].image = sprite_.find_image(ref.image);
            if (clip.keys[k].image < 0) fail_at(ref.line, "key names no image: '" + ref.image + "'");
        }
    }
}

// The order of checks matters. An open image is reported first, since rows swallow the directives
// after it and would otherwise show up as something missing; the image count is checked before
// check_sizes reads the first one.
Sprite Parser::finish() {
    if (in_image_) fail_at(sprite_.images.back().line, "image '" + sprite_.images.back().name + "' has no `end`");
    if (sprite_line_ == 0) fail_at(1, "no `sprite NAME` line");
    if (!have_anchor_) fail_at(sprite_line_, "sprite '" + sprite_.name + "' has no `anchor`");
    if (sprite_.images.empty()) fail_at(sprite_line_, "sprite '" + sprite_.name + "' has no images");
    check_sizes();
    resolve_keys();
    sprite_.file = file_;
    // A member is not moved implicitly on return, so without std::move the images and clips would
    // be copied.
    return std::move(sprite_);
}

}  // namespace

Sprite parse_art(std::string_view text, const std::string& file) {
    Parser parser(file);
    int number = 0;
    // number == 0 lets empty text through once. A final newline adds no extra line: "a\nb\n" is
    // read as two.
    while (!text.empty() || number == 0) {
        const std::size_t end = text.find('\n');
        parser.line(text.substr(0, end), ++number);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return parser.finish();
}

// A file named directly is taken whatever its extension, while a folder is searched at any depth
// for .art files only.
std::vector<std::filesystem::path> collect_sources(const std::vector<std::filesystem::path>& inputs) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    for (const fs::path& input : inputs) {
        if (fs::is_regular_file(input)) {
            files.push_back(input);
            continue;
        }
        if (!fs::is_directory(input)) throw ArtError(input.string(), 0, "no such file or folder");
        for (const auto& entry : fs::recursive_directory_iterator(input))
            if (entry.is_regular_file() && entry.path().extension() == ".art") files.push_back(entry.path());
    }
    // Sorting puts equal paths side by side, which unique needs, and makes the result independent
    // of the order in which the folder listing arrives. Paths are compared as spelled.
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    return files;
}

namespace {

std::string read_text(const std::filesystem::path& path) {
    // Binary mode passes '\r' through unchanged; trim removes it later.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ArtError(path.string(), 0, "cannot read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Compares neighbours only, so the list must already be sorted by name.
void check_unique(const std::vector<Sprite>& sorted) {
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        if (sorted[i].name != sorted[i - 1].name) continue;
        throw ArtError(sorted[i].file, 0, "sprite '" + sorted[i].name + "' is also drawn in " + sorted[i - 1].file);
    }
}

}  // namespace

std::vector<Sprite> load_sprites(const std::vector<std::filesystem::path>& files) {
    std::vector<Sprite> sprites;
    for (const auto& path : files) {
        sprites.push_back(parse_art(read_text(path), path.string()));
        // Comes after parsing, so drawn clips win and a default is added only for a name the
        // source left out. The generated clips need the resolved image indices.
        add_default_clips(sprites.back());
    }
    // Name order fixes the order of images in the atlas whatever folders they came from. Being
    // stable, it keeps clashing sprites in the order of files, so check_unique blames the later
    // one.
    std::stable_sort(sprites.begin(), sprites.end(),
                     [](const Sprite& a, const Sprite& b) { return a.name < b.name; });
    check_unique(sprites);
    return sprites;
}

}  // namespace artc
