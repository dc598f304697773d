/*
 * Keeps the settings text as one item of the browser's local storage, through synchronous calls
 * into the page. Reads share one helper that turns the page's length or error code into a state,
 * and failures carry the browser's own words, fetched right after the failing call. Moving a
 * damaged text aside probes the numbered names in turn and takes the first free one.
 */
#include "platform/web/local_storage_backend.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "platform/web/browser.h"

namespace velmira {

namespace {

constexpr const char* ItemName = "Korvan-Games/Velmira";
constexpr int BadItemsKept = 10;

std::string BrowserError() {
  char why[128] = {};
  velmira_web_error(why, sizeof why);
  return why;
}

// An item longer than the buffer is cut: 5000 bytes with maxBytes 4096 give the first 4096. With
// maxBytes 0 no text comes back, but the state still tells whether the item exists, which is all
// MoveAside needs.
StoredText ReadItem(const char* name, std::size_t maxBytes) {
  // Capped so that the size still fits the int the page takes.
  std::vector<char> buffer(std::min<std::size_t>(maxBytes, std::numeric_limits<int>::max()));
  const int length = velmira_web_storage_read(name, buffer.data(), static_cast<int>(buffer.size()));
  if (length == -1) return {StoredText::State::Missing, {}, {}};
  if (length < 0)
    return {
        StoredText::State::Unreadable, {}, "local storage cannot be read (" + BrowserError() + ")"};
  const std::size_t kept = std::min<std::size_t>(static_cast<std::size_t>(length), buffer.size());
  return {StoredText::State::Present, std::string(buffer.data(), kept), {}};
}

class NoLock final : public StoreLock {};

}  // namespace

std::string LocalStorageBackend::FileName() const {
  return std::string("local storage item ") + ItemName;
}

FolderCheck LocalStorageBackend::CheckFolder(bool /*create*/) {
  if (velmira_web_storage_usable()) return {};
  return {FolderCheck::State::Unusable,
          "the browser allows no local storage (" + BrowserError() + ")"};
}

StoredText LocalStorageBackend::Read(std::size_t maxBytes) {
  return ReadItem(ItemName, maxBytes);
}

// There is nothing to wait for, so the lock is an empty object; it must not be null, which would
// mean failure.
std::unique_ptr<StoreLock> LocalStorageBackend::Lock(std::string& /*problem*/) {
  return std::make_unique<NoLock>();
}

StoreStatus LocalStorageBackend::Replace(std::string_view text) {
  if (velmira_web_storage_write(ItemName, text.data(), static_cast<int>(text.size())))
    return StoreStatus::Ok();
  return StoreStatus::Failed("the browser refused to store it (" + BrowserError() + ")");
}

// The page moves the text itself, so it is kept as the browser holds it, however long.
StoreStatus LocalStorageBackend::MoveAside(std::string& movedTo) {
  const std::string bad = std::string(ItemName) + ".bad";
  for (int n = 0; n < BadItemsKept; ++n) {
    const std::string name = n == 0 ? bad : bad + "." + std::to_string(n);
    const StoredText earlier = ReadItem(name.c_str(), 0);
    // A name that cannot be read may hold an earlier text, so it is not taken as free.
    if (earlier.state == StoredText::State::Unreadable) return StoreStatus::Failed(earlier.problem);
    if (earlier.state == StoredText::State::Present) continue;
    switch (velmira_web_storage_move(ItemName, name.c_str())) {
      case 1:
        movedTo = "local storage item " + name;
        return StoreStatus::Ok();
      case 0:
        return StoreStatus::Failed("the browser refused to move it (" + BrowserError() + ")");
      default:
        return StoreStatus::Failed("the browser has no room to keep it (" + BrowserError() +
                                   "), so it was removed");
    }
  }
  return StoreStatus::Failed(std::to_string(BadItemsKept) + " damaged texts are kept already, " +
                             bad + " to " + bad + "." + std::to_string(BadItemsKept - 1));
}

}  // namespace velmira
