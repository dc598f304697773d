/*
 * Wraps another settings store so that the name given to each write through an opened key is added
 * to the store's list, while reads pass straight through.
 */
#include "recording_store.h"

namespace velmira {

namespace {

class RecordingKey final : public SettingsKey {
 public:
  RecordingKey(std::unique_ptr<SettingsKey> inner, std::vector<std::string>& written)
      : inner_(std::move(inner)), written_(written) {}

  bool ValueExists(std::string_view name) override { return inner_->ValueExists(name); }
  std::optional<std::int32_t> ReadInteger(std::string_view name) override {
    return inner_->ReadInteger(name);
  }
  bool WriteInteger(std::string_view name, std::int32_t value) override {
    // Noted before the inner call, so a write that fails is listed too.
    written_.emplace_back(name);
    return inner_->WriteInteger(name, value);
  }
  std::optional<std::int32_t> RaiseInteger(std::string_view name, std::int32_t value) override {
    written_.emplace_back(name);
    return inner_->RaiseInteger(name, value);
  }

 private:
  std::unique_ptr<SettingsKey> inner_;
  // Refers to the store's own list, so a key must not outlive the RecordingStore that opened it.
  std::vector<std::string>& written_;
};

}  // namespace

std::unique_ptr<SettingsKey> RecordingStore::OpenKey(bool create) {
  auto key = inner_->OpenKey(create);
  if (!key) return nullptr;
  return std::make_unique<RecordingKey>(std::move(key), written);
}

}  // namespace velmira
