#include "app/settings_folder.h"

#include <SDL.h>

#include <iostream>

#include "platform/memory/memory_platform.h"

namespace velmira {

std::unique_ptr<SettingsStore> OpenSettingsStore() {
  char* folder = SDL_GetPrefPath("Korvan-Games", "Velmira");
  if (!folder) {
    std::cerr << "velmira: the best score and the settings will not be kept: " << SDL_GetError()
              << '\n';
    return std::make_unique<MemoryStore>();
  }
  SDL_free(folder);
  // TODO(platform): hand the folder to the file-backed store once it has landed.
  return std::make_unique<MemoryStore>();
}

}  // namespace velmira
