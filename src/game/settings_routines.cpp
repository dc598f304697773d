// The best score, the sound switch and the window position, kept between runs.
// Each routine opens the key, uses it and closes it; a store that fails costs the value,
// never the rest of start-up (the store says what went wrong on stderr).

#include <exception>
#include <iostream>

#include "game/main_form.h"
#include "platform/settings_store.h"
#include "platform/window.h"

namespace velmira {

namespace {

template <typename Work>
void WithKey(SettingsStore& store, bool create, Work&& work) {
  try {
    if (auto key = store.OpenKey(create)) work(*key);
  } catch (const std::exception& e) {
    std::cerr << "velmira: settings: " << e.what() << '\n';
  }
}

}  // namespace

void TMainForm::LoadHiScore() {
  WithKey(platform_.Store, true, [&](SettingsKey& key) {
    if (auto value = key.ReadInteger("HiScore")) {
      Game.HiScore = *value;
    } else {
      Game.HiScore = 0;
      // A value that exists with the wrong type is kept for the player to see.
      if (!key.ValueExists("HiScore")) key.WriteInteger("HiScore", 0);
    }
  });
}

void TMainForm::LoadSettings() {
  WithKey(platform_.Store, true, [&](SettingsKey& key) {
    if (auto sound = key.ReadInteger("Sound")) SoundOn = *sound != 0;
    if (auto left = key.ReadInteger("WinLeft")) platform_.Window.SetLeft(*left);
    if (auto top = key.ReadInteger("WinTop")) platform_.Window.SetTop(*top);
    // Without a stored size the window opens at the desktop's scale.
    auto width = key.ReadInteger("WinWidth");
    auto height = key.ReadInteger("WinHeight");
    if (width && height && *width > 0 && *height > 0)
      platform_.Window.SetClientSize(*width, *height);
  });
}

void TMainForm::RaiseHiScore() {
  if (Game.RowsCleared <= Game.HiScore) return;
  Game.HiScore = Game.RowsCleared;
  SaveHiScore();
}

// Another running copy may have stored a higher best meanwhile: that one stays, and is shown.
void TMainForm::SaveHiScore() {
  WithKey(platform_.Store, false, [&](SettingsKey& key) {
    auto stored = key.RaiseInteger("HiScore", Game.HiScore);
    if (stored && *stored > Game.HiScore) Game.HiScore = *stored;
  });
}

void TMainForm::SaveSettings() {
  WithKey(platform_.Store, false, [&](SettingsKey& key) {
    key.WriteInteger("Sound", SoundOn ? 1 : 0);
    if (!FullScreen) {
      // Where the system tells no place, the one stored before stays.
      if (platform_.Window.HasPlace()) {
        key.WriteInteger("WinLeft", platform_.Window.Left());
        key.WriteInteger("WinTop", platform_.Window.Top());
      }
      if (platform_.Window.ClientWidth() > 0 && platform_.Window.ClientHeight() > 0) {
        key.WriteInteger("WinWidth", platform_.Window.ClientWidth());
        key.WriteInteger("WinHeight", platform_.Window.ClientHeight());
      }
    }
  });
}

}  // namespace velmira
