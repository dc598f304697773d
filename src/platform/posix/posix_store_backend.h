#pragma once

// The settings file on a POSIX file system: settings.reg in one folder, replaced by rename
// from settings.reg.tmp under flock on settings.reg.lock. Only these names in that folder are
// ever opened, and never through a symbolic link.

#include <filesystem>
#include <functional>

#include "platform/store_backend.h"

namespace velmira {

class PosixStoreBackend final : public StoreBackend {
 public:
  // The points of a replace where a crash or power loss could strike.
  enum class Step { TempCreated, TempWritten, TempFlushed, BeforeRename, Renamed };
  // Called at each step; returning false stops the replace right there, without tidying up,
  // as a crash would. Tests use it to show the file survives.
  using StepHook = std::function<bool(Step)>;

  // whyNoFolder: what an empty folder is told as.
  explicit PosixStoreBackend(std::filesystem::path folder, StepHook hook = {},
                             std::string whyNoFolder = "no folder is known to keep it in");

  std::string FileName() const override;
  FolderCheck CheckFolder(bool create) override;
  StoredText Read(std::size_t maxBytes) override;
  std::unique_ptr<StoreLock> Lock(std::string& problem) override;
  StoreStatus Replace(std::string_view text) override;
  StoreStatus MoveAside(std::string& movedTo) override;

 private:
  bool Reached(Step step) const { return !hook_ || hook_(step); }

  std::filesystem::path folder_;
  StepHook hook_;
  std::string whyNoFolder_;
};

}  // namespace velmira
