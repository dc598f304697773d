/*
 * Loads cues into the page on first use and plays them by number. The constructor loads four
 * ahead, and Play goes through the same lookup, so a cue is loaded at most once.
 */
#include "platform/web/web_sound.h"

#include <cctype>

#include "assets/catalogue.h"
#include "platform/web/browser.h"

namespace velmira {

namespace {

std::string Lower(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

}  // namespace

WebSound::WebSound() {
  for (const char* name : {"row", "drop", "rotate", "move"}) Load(name);
}

int WebSound::Load(std::string_view cueName) {
  std::string name = Lower(cueName);
  if (const auto known = ids_.find(name); known != ids_.end()) return known->second;
  const auto wav = AssetCatalogue::Cue(name);
  int id = -1;
  if (!wav.empty()) {
    id = static_cast<int>(ids_.size());
    if (!velmira_web_cue_load(id, wav.data(), wav.size())) id = -1;
  }
  // Failures are kept as -1 too, so they are not retried, and the map's growing size keeps later
  // ids distinct.
  ids_.emplace(std::move(name), id);
  return id;
}

void WebSound::Play(std::string_view cueName) {
  if (const int id = Load(cueName); id >= 0) velmira_web_cue_play(id);
}

void WebSound::SetAudible(bool audible) {
  velmira_web_audible(audible ? 1 : 0);
}

}  // namespace velmira
