/*
 * Picks the user's settings folder from two environment values and builds a FileSettingsStore over
 * a PosixStoreBackend for it.
 */
#include "platform/posix/file_settings.h"

#include "platform/posix/posix_store_backend.h"
#include "store/file_settings_store.h"

namespace velmira {

namespace {

// A null pointer, which is what getenv gives for an unset variable, and an empty string both count
// as no folder.
bool IsAbsoluteFolder(const char* path) {
  return path && std::filesystem::path(path).is_absolute();
}

}  // namespace

std::filesystem::path UserSettingsFolder(const char* xdgDataHome, const char* home,
                                         std::string& whyNone) {
  const std::filesystem::path game = std::filesystem::path("Korvan-Games") / "Velmira";
  // With /data as the first value the result is /data/Korvan-Games/Velmira, and home is not looked
  // at.
  if (IsAbsoluteFolder(xdgDataHome)) return xdgDataHome / game;
  if (IsAbsoluteFolder(home)) return std::filesystem::path(home) / ".local" / "share" / game;
  whyNone = "no folder is known to keep it in (neither XDG_DATA_HOME nor HOME is an absolute path)";
  return {};
}

std::unique_ptr<SettingsStore> MakeFileSettingsStore(std::filesystem::path folder,
                                                     std::ostream& errors,
                                                     std::string whyNoFolder) {
  // The empty StepHook lets each replace run through to its end.
  return std::make_unique<FileSettingsStore>(
      std::make_unique<PosixStoreBackend>(std::move(folder), PosixStoreBackend::StepHook{},
                                          std::move(whyNoFolder)),
      errors);
}

}  // namespace velmira
