#pragma once

// The settings key in the registry itself: HKEY_CURRENT_USER\Software\Korvan-Games\Velmira,
// its values REG_DWORD. A value of another type counts as missing and is left as it is; every
// problem is told on one line and never stops the game.

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "platform/settings_store.h"

namespace velmira {

class RegistrySettingsStore final : public SettingsStore {
 public:
  // subKey under HKEY_CURRENT_USER; tests give one of their own. Messages go to errors, which
  // must outlive the store, as must its keys.
  explicit RegistrySettingsStore(std::wstring subKey, std::ostream& errors);
  ~RegistrySettingsStore() override;
  RegistrySettingsStore(const RegistrySettingsStore&) = delete;
  RegistrySettingsStore& operator=(const RegistrySettingsStore&) = delete;

  std::unique_ptr<SettingsKey> OpenKey(bool create) override;

  void Report(std::string_view what);
  // Held while a value is read, compared and written, so no other copy of the game writes
  // between the two.
  class WritersLock;

 private:
  class Key;

  std::wstring subKey_;
  std::ostream& errors_;
  std::string lastReport_;
  void* mutex_ = nullptr;  // the named mutex all copies of the game share
};

inline constexpr std::wstring_view kRegistrySettingsKey = L"Software\\Korvan-Games\\Velmira";

}  // namespace velmira
