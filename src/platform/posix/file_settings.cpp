#include "platform/posix/file_settings.h"

#include "platform/posix/posix_store_backend.h"
#include "store/file_settings_store.h"

namespace velmira {

std::unique_ptr<SettingsStore> MakeFileSettingsStore(std::filesystem::path folder,
                                                     std::ostream& errors) {
  return std::make_unique<FileSettingsStore>(std::make_unique<PosixStoreBackend>(std::move(folder)),
                                             errors);
}

}  // namespace velmira
