#pragma once

// The settings text in the browser's local storage, under the item "Korvan-Games/Velmira"; a
// damaged text is kept under the same name with ".bad", ".bad.1" ... ".bad.9". Every step is one
// synchronous call into the page, and a page runs one task at a time, so a write's read, compare
// and replace cannot be interleaved with another write of this page; other tabs see whole texts
// only.

#include "platform/store_backend.h"

namespace velmira {

class LocalStorageBackend final : public StoreBackend {
 public:
  std::string FileName() const override;
  FolderCheck CheckFolder(bool create) override;
  StoredText Read(std::size_t maxBytes) override;
  std::unique_ptr<StoreLock> Lock(std::string& problem) override;
  StoreStatus Replace(std::string_view text) override;
  StoreStatus MoveAside(std::string& movedTo) override;
};

}  // namespace velmira
