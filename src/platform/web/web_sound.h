#pragma once

// The cue list (DXWaveList) through Web Audio: the browser decodes the cues' WAV files once,
// and every start is a source node of its own, so cues overlap without limit. Heard only while
// the page has the focus.

#include <map>
#include <string>
#include <string_view>

#include "platform/sound.h"

namespace velmira {

class WebSound final : public SoundPlayer {
 public:
  // Hands the browser the cues the game plays, so the first of each sounds at once.
  WebSound();

  void Play(std::string_view cueName) override;
  void SetAudible(bool audible);

 private:
  // The browser's number for a cue; -1 when there is no such cue or no sound.
  int Load(std::string_view cueName);

  std::map<std::string, int, std::less<>> ids_;
};

}  // namespace velmira
