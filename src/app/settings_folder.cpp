#include "app/settings_folder.h"

#include <SDL.h>

#include <filesystem>

#include "platform/posix/file_settings.h"

namespace velmira {

std::unique_ptr<SettingsStore> OpenSettingsStore() {
  // Without a data folder the store keeps nothing and says so itself.
  std::filesystem::path folder;
  if (char* path = SDL_GetPrefPath("Korvan-Games", "Velmira")) {
    folder = path;
    SDL_free(path);
  }
  return MakeFileSettingsStore(folder);
}

}  // namespace velmira
