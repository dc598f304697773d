#pragma once

// The settings key kept as a REGEDIT4 export on a backend. Every write re-reads the file
// under the writers' lock and changes only the value it writes, so two running copies keep
// each other's values; problems are told on one line each and never stop the game.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "platform/settings_store.h"
#include "platform/store_backend.h"

namespace velmira {

inline constexpr std::string_view kSettingsKeyPath =
    "HKEY_CURRENT_USER\\Software\\Korvan-Games\\Velmira";

class RegistryText;

class FileSettingsStore final : public SettingsStore {
 public:
  // Messages go to errors, which must outlive the store. Keys must not outlive it either.
  FileSettingsStore(std::unique_ptr<StoreBackend> backend, std::ostream& errors);
  ~FileSettingsStore() override;

  std::unique_ptr<SettingsKey> OpenKey(bool create) override;

 private:
  class Key;

  // Re-reads the file under the lock, sets the value (with onlyHigher, only over a lower or
  // missing one) and writes the file back; the file as it now is, or nothing when the write
  // did not happen (and was reported).
  std::unique_ptr<RegistryText> WriteDword(std::string_view name, std::int32_t value,
                                           bool onlyHigher);
  void Report(std::string_view what);
  void TellUnreadableLines(const RegistryText* doc);
  std::unique_ptr<RegistryText> CreateKey();
  StoreStatus ReplaceChecked(const RegistryText& doc);

  std::unique_ptr<StoreBackend> backend_;
  std::ostream& errors_;
  std::string lastReport_;
  bool toldUnreadable_ = false;
};

}  // namespace velmira
