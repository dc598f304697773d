#pragma once

#include <memory>

#include "platform/settings_store.h"

namespace velmira {

// The store of the best score and the settings, in the user's data folder.
std::unique_ptr<SettingsStore> OpenSettingsStore();

}  // namespace velmira
