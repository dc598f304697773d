#pragma once

#include <memory>

#include "platform/settings_store.h"

namespace velmira {

// The store of the best score and the settings in the user's data folder; when that folder
// cannot be had, a store that keeps them for this run only, said once on stderr.
std::unique_ptr<SettingsStore> OpenSettingsStore();

}  // namespace velmira
