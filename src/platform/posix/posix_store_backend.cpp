/*
 * Keeps one settings text in a folder so that a crash leaves the old text or the new one, not a
 * mixture. Replace fills a temporary file and renames it over the real one, while MoveAside gives
 * a damaged file a spare name. Neither takes the lock itself: the caller has to hold what Lock
 * returned for as long as it reads and changes the file. Failing system calls come back as a state
 * or status with a message built from errno.
 */
#include "platform/posix/posix_store_backend.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/posix/unique_fd.h"

namespace velmira {

namespace {

constexpr const char* kFile = "settings.reg";
constexpr const char* kTempFile = "settings.reg.tmp";
constexpr const char* kLockFile = "settings.reg.lock";
constexpr const char* kBadFile = "settings.reg.bad";
// settings.reg.bad, settings.reg.bad.1, ...: enough for any real run of bad luck, and a
// folder that cannot fill up with copies.
constexpr int kBadFilesKept = 10;

// A stuck copy of the game must not freeze this one for good.
constexpr auto kLockPatience = std::chrono::seconds(5);
constexpr auto kLockRetry = std::chrono::milliseconds(10);

std::string Because(int error) {
  return std::string(" (") + std::strerror(error) + ")";
}

// The lock belongs to the open descriptor, so destroying this object releases it. The kernel does
// the same when the process dies, so a lock file left behind by a crash blocks nobody.
class FlockHolder final : public StoreLock {
 public:
  explicit FlockHolder(UniqueFd fd) : fd_(std::move(fd)) {}

 private:
  UniqueFd fd_;  // closing it lets the lock go
};

// A single write may take only part of the text: if 4096 of 10000 bytes go out, the next round
// offers the other 5904. A result of zero counts as failure, or the loop could spin forever.
bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Each missing folder on the way is made private to the user.
StoreStatus MakeFolders(const std::filesystem::path& folder) {
  // Grows by one part per round: /home/ann/games is tried as /, /home, /home/ann and then the
  // whole.
  std::filesystem::path partial;
  for (const auto& part : folder.lexically_normal()) {
    // A path ending in a slash yields an empty last part.
    if (part.empty()) continue;
    partial /= part;
    struct stat info {};
    if (::stat(partial.c_str(), &info) == 0) continue;
    // EEXIST means another process made the folder between the stat and this call, which serves
    // just as well.
    if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
      return StoreStatus::Failed("folder " + partial.string() + " cannot be created" +
                                 Because(errno));
    }
  }
  return StoreStatus::Ok();
}

}  // namespace

PosixStoreBackend::PosixStoreBackend(std::filesystem::path folder, StepHook hook,
                                     std::string whyNoFolder)
    : folder_(std::move(folder)), hook_(std::move(hook)), whyNoFolder_(std::move(whyNoFolder)) {}

std::string PosixStoreBackend::FileName() const {
  return (folder_ / kFile).string();
}

// The create flag decides what an absent folder means: without it the answer is Missing, with it
// the folders are made first and a failure there gives Unusable.
FolderCheck PosixStoreBackend::CheckFolder(bool create) {
  using State = FolderCheck::State;
  if (folder_.empty()) return {State::Unusable, whyNoFolder_};
  if (create) {
    if (StoreStatus made = MakeFolders(folder_); !made) return {State::Unusable, made.Problem()};
  }
  struct stat info {};
  if (::stat(folder_.c_str(), &info) != 0) {
    // ENOTDIR says that something on the way is a file, so no folder can be at this path either.
    if ((errno == ENOENT || errno == ENOTDIR) && !create) return {State::Missing, {}};
    return {State::Unusable, "folder " + folder_.string() + " cannot be used" + Because(errno)};
  }
  if (!S_ISDIR(info.st_mode)) return {State::Unusable, folder_.string() + " is not a folder"};
  // Making, renaming and deleting files needs write and search permission on the folder itself,
  // whatever the settings file allows.
  if (::access(folder_.c_str(), R_OK | W_OK | X_OK) != 0) {
    return {State::Unusable, "folder " + folder_.string() + " is not writable" + Because(errno)};
  }
  return {State::Ready, {}};
}

// Returns at most maxBytes. A text of exactly that length may be the start of a longer file, since
// reading stops there without saying so.
StoredText PosixStoreBackend::Read(std::size_t maxBytes) {
  using State = StoredText::State;
  UniqueFd folder(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder) {
    if (errno == ENOENT) return {State::Missing, {}, {}};
    return {State::Unreadable, {}, "folder cannot be opened" + Because(errno)};
  }
  // Non-blocking, so a pipe put in the file's place cannot hang the game.
  UniqueFd file(
      ::openat(folder.Get(), kFile, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!file) {
    if (errno == ENOENT) return {State::Missing, {}, {}};
    // ELOOP is how O_NOFOLLOW reports a link as the last part of the name.
    if (errno == ELOOP) return {State::Unreadable, {}, "is a symbolic link, which is not followed"};
    return {State::Unreadable, {}, "cannot be read" + Because(errno)};
  }
  struct stat info {};
  // Asks the open descriptor rather than the name, so the file checked is the very one read below,
  // even if the name changes hands meanwhile.
  if (::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    return {State::Unreadable, {}, "is not a regular file"};
  }
  std::string text;
  char buffer[8192];
  while (text.size() < maxBytes) {
    // Never asks for more than is still allowed: with maxBytes at 10000 and full reads, the
    // requests are 8192 and then 1808 bytes.
    ssize_t got = ::read(file.Get(), buffer, std::min(sizeof buffer, maxBytes - text.size()));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return {State::Unreadable, {}, "cannot be read" + Because(errno)};
    if (got == 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
  }
  return {State::Present, std::move(text), {}};
}

// Locks a separate file because Replace puts a new file under the settings name; a lock on the old
// one would not stop a process opening the new one. Returns null with the reason in problem.
std::unique_ptr<StoreLock> PosixStoreBackend::Lock(std::string& problem) {
  UniqueFd lock(::open((folder_ / kLockFile).c_str(),
                       O_RDWR | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600));
  if (!lock) {
    problem = std::string(kLockFile) + " cannot be opened" + Because(errno);
    return nullptr;
  }
  auto deadline = std::chrono::steady_clock::now() + kLockPatience;
  // Tries without blocking and sleeps between tries, since a blocking flock would have no time
  // limit. The deadline is checked only after a failed try, so a free lock is taken at once.
  while (::flock(lock.Get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) {
      problem = std::string(kLockFile) + " cannot be locked" + Because(errno);
      return nullptr;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      problem = "another copy of the game holds " + std::string(kLockFile) + " for too long";
      return nullptr;
    }
    std::this_thread::sleep_for(kLockRetry);
  }
  return std::make_unique<FlockHolder>(std::move(lock));
}

// The order is what protects the settings: write, flush, close, then rename. Until the rename the
// old file is untouched, so a failure before it costs only the new text.
StoreStatus PosixStoreBackend::Replace(std::string_view text) {
  UniqueFd folder(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder) return StoreStatus::Failed("folder cannot be opened" + Because(errno));
  int dir = folder.Get();
  // Whatever a crashed writer left is stale: writers only touch it under the lock.
  ::unlinkat(dir, kTempFile, 0);
  // O_EXCL insists on a new file. It lies in the same folder as its target because a rename cannot
  // cross file systems.
  UniqueFd temp(
      ::openat(dir, kTempFile, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!temp) {
    return StoreStatus::Failed(std::string(kTempFile) + " cannot be made" + Because(errno));
  }
  auto failed = [&](const char* what) {
    // Saved first, because unlinkat may overwrite errno.
    int error = errno;
    ::unlinkat(dir, kTempFile, 0);
    return StoreStatus::Failed(std::string(kTempFile) + " " + what + Because(error));
  };
  auto interrupted = [] { return StoreStatus::Failed("the write was interrupted"); };

  // An interrupted replace leaves the temporary file lying there; the next call deletes it before
  // making its own.
  if (!Reached(Step::TempCreated)) return interrupted();
  if (!WriteAll(temp.Get(), text)) return failed("cannot be written");
  if (!Reached(Step::TempWritten)) return interrupted();
  // Without this flush a power loss after the rename could leave the settings name on a file whose
  // contents never reached the disk.
  if (::fsync(temp.Get()) != 0) return failed("cannot be flushed to disk");
  if (!Reached(Step::TempFlushed)) return interrupted();
  if (!temp.Close()) return failed("cannot be closed");
  if (!Reached(Step::BeforeRename)) return interrupted();
  if (::renameat(dir, kTempFile, dir, kFile) != 0) return failed("cannot replace settings.reg");
  // Stopping here reports failure although the new text is already in place.
  if (!Reached(Step::Renamed)) return interrupted();
  // The new file is in place either way; flushing the folder only makes the rename durable
  // sooner, and some file systems cannot flush a folder at all.
  ::fsync(dir);
  return StoreStatus::Ok();
}

StoreStatus PosixStoreBackend::MoveAside(std::string& movedTo) {
  UniqueFd folder(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder) return StoreStatus::Failed("folder cannot be opened" + Because(errno));
  int dir = folder.Get();
  // Takes the first free name: settings.reg.bad, then settings.reg.bad.1 and so on up to .9.
  for (int n = 0; n < kBadFilesKept; ++n) {
    std::string name = n == 0 ? kBadFile : std::string(kBadFile) + "." + std::to_string(n);
    struct stat info {};
    // Not following links makes a dangling link count as a taken name.
    if (::fstatat(dir, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) continue;
    if (errno != ENOENT) return StoreStatus::Failed(name + " cannot be looked at" + Because(errno));
    // The look above covers the game's own copies, which hold the lock; this covers the rest.
#ifdef RENAME_NOREPLACE
    int moved = ::renameat2(dir, kFile, dir, name.c_str(), RENAME_NOREPLACE);
    // EINVAL is the answer of a file system that does not know the flag; the plain rename then
    // relies on the look above.
    if (moved != 0 && errno == EINVAL) moved = ::renameat(dir, kFile, dir, name.c_str());
#else
    int moved = ::renameat(dir, kFile, dir, name.c_str());  // C libraries without renameat2
#endif
    // The name was taken after the look, so the next number is tried.
    if (moved != 0 && errno == EEXIST) continue;
    if (moved != 0) return StoreStatus::Failed("renaming failed" + Because(errno));
    ::fsync(dir);
    movedTo = (folder_ / name).string();
    return StoreStatus::Ok();
  }
  // Nothing has been moved at this point, and the damaged file keeps its name.
  return StoreStatus::Failed(std::to_string(kBadFilesKept) + " damaged files are kept already, " +
                             kBadFile + " to " + kBadFile + "." +
                             std::to_string(kBadFilesKept - 1));
}

}  // namespace velmira
