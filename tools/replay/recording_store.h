#pragma once

// A settings store that notes the names of the values written through it.

#include <memory>
#include <string>
#include <vector>

#include "platform/settings_store.h"

namespace velmira {

class RecordingStore final : public SettingsStore {
 public:
  explicit RecordingStore(SettingsStore& inner) : inner_(&inner) {}
  explicit RecordingStore(std::unique_ptr<SettingsStore> owned)
      : owned_(std::move(owned)), inner_(owned_.get()) {}

  std::unique_ptr<SettingsKey> OpenKey(bool create) override;

  std::vector<std::string> written;

 private:
  std::unique_ptr<SettingsStore> owned_;
  SettingsStore* inner_;
};

}  // namespace velmira
