#pragma once

// A settings file held in memory, with each disk failure switchable, for the key logic tests.

#include <optional>
#include <string>

#include "platform/store_backend.h"

namespace velmira::testing {

class MemoryBackend final : public StoreBackend {
 public:
  std::optional<std::string> file;  // settings.reg; nothing when it does not exist
  std::optional<std::string> bad;   // settings.reg.bad
  FolderCheck folder;               // what the folder check reports
  std::string readProblem;          // when set, the file cannot be read
  std::string lockProblem;          // when set, the lock cannot be had
  std::string replaceProblem;       // when set, replacing fails
  std::string moveProblem;          // when set, moving aside fails
  int replaces = 0;

  std::string FileName() const override { return "mem/settings.reg"; }
  FolderCheck CheckFolder(bool) override { return folder; }

  StoredText Read(std::size_t maxBytes) override {
    if (!readProblem.empty()) return {StoredText::State::Unreadable, {}, readProblem};
    if (!file) return {StoredText::State::Missing, {}, {}};
    return {StoredText::State::Present, file->substr(0, maxBytes), {}};
  }

  std::unique_ptr<StoreLock> Lock(std::string& problem) override {
    problem = lockProblem;
    return lockProblem.empty() ? std::make_unique<StoreLock>() : nullptr;
  }

  StoreStatus Replace(std::string_view text) override {
    if (!replaceProblem.empty()) return StoreStatus::Failed(replaceProblem);
    file = std::string(text);
    ++replaces;
    return StoreStatus::Ok();
  }

  StoreStatus MoveAside(std::string& movedTo) override {
    if (!moveProblem.empty()) return StoreStatus::Failed(moveProblem);
    movedTo = "mem/settings.reg.bad";
    bad = std::move(file);
    file.reset();
    return StoreStatus::Ok();
  }
};

}  // namespace velmira::testing
