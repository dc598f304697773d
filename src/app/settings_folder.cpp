#include "app/settings_folder.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/posix/file_settings.h"

namespace velmira {

// The store makes the folder itself when a load needs it, so a folder that cannot be made is
// told with its name and the system's reason.
std::unique_ptr<SettingsStore> OpenSettingsStore() {
  std::string whyNone;
  std::filesystem::path folder =
      UserSettingsFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), whyNone);
  if (folder.empty()) return MakeFileSettingsStore(folder, std::cerr, whyNone);
  return MakeFileSettingsStore(folder);
}

}  // namespace velmira
