#pragma once

// The settings store the game uses on Linux: the key kept as settings.reg in a folder.

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "platform/settings_store.h"

namespace velmira {

// The user's folder for the game's settings: $XDG_DATA_HOME/Korvan-Games/Velmira, or under
// $HOME/.local/share when XDG_DATA_HOME is unset, empty or not absolute (such a value is no
// folder; taking it would write beside whatever folder the game was started in). Empty, with
// the reason in whyNone, when neither variable names one.
std::filesystem::path UserSettingsFolder(const char* xdgDataHome, const char* home,
                                         std::string& whyNone);

// folder: where settings.reg lives, made when a load finds it missing. An empty folder (no
// place known, whyNoFolder says why) gives a store that reads and writes nothing and says so
// once. Messages go to errors, which must outlive the store.
std::unique_ptr<SettingsStore> MakeFileSettingsStore(
    std::filesystem::path folder, std::ostream& errors = std::cerr,
    std::string whyNoFolder = "no folder is known to keep it in");

}  // namespace velmira
