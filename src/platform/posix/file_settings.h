#pragma once

// The settings store the game uses on Linux: the key kept as settings.reg in a folder.

#include <filesystem>
#include <iostream>
#include <memory>

#include "platform/settings_store.h"

namespace velmira {

// folder: where settings.reg lives, made when a load finds it missing. An empty folder (no
// place known, e.g. without HOME) gives a store that reads and writes nothing and says so once.
// Messages go to errors, which must outlive the store.
std::unique_ptr<SettingsStore> MakeFileSettingsStore(std::filesystem::path folder,
                                                     std::ostream& errors = std::cerr);

}  // namespace velmira
