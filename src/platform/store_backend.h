#pragma once

// The disk under the settings file. The settings key logic decides what to write; a backend
// only reads the file, holds the writers' lock and swaps the file whole, so the key logic can
// be tested in memory and a crash at any moment leaves a complete file behind.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace velmira {

// Empty when a step worked; otherwise why it failed, worded for a one-line message.
class StoreStatus {
 public:
  static StoreStatus Ok() { return StoreStatus(); }
  static StoreStatus Failed(std::string problem) { return StoreStatus(std::move(problem)); }

  explicit operator bool() const { return problem_.empty(); }
  const std::string& Problem() const { return problem_; }

 private:
  StoreStatus() = default;
  explicit StoreStatus(std::string problem) : problem_(std::move(problem)) {}
  std::string problem_;
};

struct FolderCheck {
  enum class State { Ready, Missing, Unusable };
  State state = State::Ready;
  std::string problem;  // Unusable: why
};

struct StoredText {
  enum class State { Missing, Present, Unreadable };
  State state = State::Missing;
  std::string text;     // Present: the file's bytes, cut after the limit asked for
  std::string problem;  // Unreadable: why
};

// Held while alive; other writers wait for it.
class StoreLock {
 public:
  virtual ~StoreLock() = default;
};

class StoreBackend {
 public:
  virtual ~StoreBackend() = default;

  // The settings file's path, for messages.
  virtual std::string FileName() const = 0;

  // Whether the folder can be read and written; with create, makes it first when missing.
  virtual FolderCheck CheckFolder(bool create) = 0;
  // The current file, at most maxBytes of it.
  virtual StoredText Read(std::size_t maxBytes) = 0;
  // Null with the reason in problem when the lock cannot be had.
  virtual std::unique_ptr<StoreLock> Lock(std::string& problem) = 0;
  // Puts text in place of the file in one step: a reader sees the old or the new file, whole.
  // Call only while holding the lock.
  virtual StoreStatus Replace(std::string_view text) = 0;
  // Moves a damaged file out of the way, never over an earlier damaged one, and says where
  // to (for messages) in movedTo. Call under the lock.
  virtual StoreStatus MoveAside(std::string& movedTo) = 0;
};

}  // namespace velmira
