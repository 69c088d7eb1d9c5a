// sfxgen OUTDIR [CUE...]: writes OUTDIR/<cue>.wav for the named cues, or for
// every cue when none is named. An unknown name fails the build rather than
// leaving the game without a sound.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "Presets.hpp"
#include "Wav.hpp"

namespace {

bool writeCue(const std::filesystem::path& dir, const sfxgen::Cue& cue) {
  const std::filesystem::path path = dir / (std::string(cue.name) + ".wav");
  if (sfxgen::writeFile(path, sfxgen::encodeWav(sfxgen::renderCue(cue), sfxgen::kSampleRate))) return true;
  std::fprintf(stderr, "sfxgen: cannot write %s\n", path.string().c_str());
  return false;
}

std::vector<const sfxgen::Cue*> pickCues(int argc, char** argv) {
  std::vector<const sfxgen::Cue*> picked;
  if (argc <= 2) {
    for (const sfxgen::Cue& cue : sfxgen::cues()) picked.push_back(&cue);
    return picked;
  }
  for (int i = 2; i < argc; ++i) {
    const sfxgen::Cue* cue = sfxgen::findCue(argv[i]);
    if (cue == nullptr) {
      std::fprintf(stderr, "sfxgen: no cue named '%s'\n", argv[i]);
      return {};
    }
    picked.push_back(cue);
  }
  return picked;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: sfxgen OUTDIR [CUE...]\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) {
    std::fprintf(stderr, "sfxgen: cannot create %s: %s\n", dir.string().c_str(), error.message().c_str());
    return 1;
  }
  const std::vector<const sfxgen::Cue*> picked = pickCues(argc, argv);
  if (picked.empty()) return 1;
  for (const sfxgen::Cue* cue : picked)
    if (!writeCue(dir, *cue)) return 1;
  return 0;
}
