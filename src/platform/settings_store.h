#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace velmira {

// One opened access to the settings key; closed when destroyed.
class SettingsKey {
 public:
  virtual ~SettingsKey() = default;
  virtual bool ValueExists(std::string_view name) = 0;
  // The value as a 32-bit integer; nothing when it is missing or not an integer
  // (the store says on stderr what was wrong with a value that exists).
  virtual std::optional<std::int32_t> ReadInteger(std::string_view name) = 0;
  // False when the write failed (the store says why on stderr).
  virtual bool WriteInteger(std::string_view name, std::int32_t value) = 0;
  // Stores the larger of the stored integer and value in one step that no other running copy
  // can split (a missing or non-integer value counts as lower); the integer now stored, or
  // nothing when the write failed. Two copies of the game thus never lower the best score.
  virtual std::optional<std::int32_t> RaiseInteger(std::string_view name, std::int32_t value) = 0;
};

// The key "\Software\Korvan-Games\Velmira" of the current user.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  // Null when the key is missing and create is false, or cannot be opened or created.
  virtual std::unique_ptr<SettingsKey> OpenKey(bool create) = 0;
};

}  // namespace velmira
