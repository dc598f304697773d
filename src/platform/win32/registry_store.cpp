/*
 * Reads and writes signed 32-bit numbers under one HKEY_CURRENT_USER key, turning failures into
 * empty results and a line on the error stream. OpenKey hands out a Key, which owns the registry
 * handle and goes back to its store to report trouble and to reach the shared mutex. A plain read
 * or write takes no lock; RaiseInteger holds WritersLock across its read, comparison and write.
 */
#include "platform/win32/registry_store.h"

#include <windows.h>

#include <ostream>

#include "platform/win32/win32_text.h"

namespace velmira {

namespace {

std::string TypeName(DWORD type) {
  switch (type) {
    case REG_SZ:
      return "a string (REG_SZ)";
    case REG_EXPAND_SZ:
      return "a string (REG_EXPAND_SZ)";
    case REG_MULTI_SZ:
      return "strings (REG_MULTI_SZ)";
    case REG_BINARY:
      return "binary data (REG_BINARY)";
    case REG_QWORD:
      return "a 64-bit number (REG_QWORD)";
    case REG_NONE:
      return "no type (REG_NONE)";
    default:
      return "type " + std::to_string(type);
  }
}

}  // namespace

// Scoped ownership of the mutex. The thread that built the lock must also destroy it, as Windows
// lets a mutex be released by its owning thread alone. Callers have to ask Held before they write,
// because a null mutex or a wait that runs out after 5 s leaves the lock unheld.
class RegistrySettingsStore::WritersLock {
 public:
  explicit WritersLock(void* mutex) : mutex_(static_cast<HANDLE>(mutex)) {
    // A copy that died holding it leaves it abandoned, which still hands it over.
    if (mutex_) {
      const DWORD got = WaitForSingleObject(mutex_, 5000);
      held_ = got == WAIT_OBJECT_0 || got == WAIT_ABANDONED;
    }
  }
  ~WritersLock() {
    if (held_) ReleaseMutex(mutex_);
  }
  WritersLock(const WritersLock&) = delete;
  WritersLock& operator=(const WritersLock&) = delete;
  bool Held() const { return held_; }

 private:
  HANDLE mutex_;
  bool held_ = false;
};

class RegistrySettingsStore::Key final : public SettingsKey {
 public:
  Key(RegistrySettingsStore& store, HKEY key) : store_(store), key_(key) {}
  ~Key() override { RegCloseKey(key_); }
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;

  // Asks for neither type nor data, so a string under this name counts as existing although
  // ReadInteger returns nothing for it.
  bool ValueExists(std::string_view name) override {
    return RegQueryValueExW(key_, Widen(name).c_str(), nullptr, nullptr, nullptr, nullptr) ==
           ERROR_SUCCESS;
  }

  std::optional<std::int32_t> ReadInteger(std::string_view name) override {
    DWORD type = 0;
    DWORD value = 0;
    DWORD size = sizeof value;
    const LONG status = RegQueryValueExW(key_, Widen(name).c_str(), nullptr, &type,
                                         reinterpret_cast<BYTE*>(&value), &size);
    if (status == ERROR_FILE_NOT_FOUND) return std::nullopt;
    // The type is tested before the size so that a string is reported as one: "12" as REG_SZ takes
    // 6 bytes with its terminator, overruns the 4-byte buffer and gives ERROR_MORE_DATA with the
    // type still filled in.
    if ((status == ERROR_SUCCESS || status == ERROR_MORE_DATA) && type != REG_DWORD) {
      store_.Report("value \"" + std::string(name) + "\" holds " + TypeName(type) +
                    ", not a dword; ignored and kept");
      return std::nullopt;
    }
    // The registry does not hold REG_DWORD to 4 bytes: 8 bytes end in ERROR_MORE_DATA, while 2
    // bytes succeed with size 2 and would fill just half of the number.
    if (status == ERROR_MORE_DATA || (status == ERROR_SUCCESS && size != sizeof value)) {
      store_.Report("value \"" + std::string(name) + "\" is a dword of " + std::to_string(size) +
                    " bytes, not 4; ignored and kept");
      return std::nullopt;
    }
    if (status != ERROR_SUCCESS) {
      store_.Report("value \"" + std::string(name) + "\" cannot be read: " + SystemMessage(status));
      return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
  }

  bool WriteInteger(std::string_view name, std::int32_t value) override {
    const DWORD data = static_cast<DWORD>(value);
    const LONG status = RegSetValueExW(key_, Widen(name).c_str(), 0, REG_DWORD,
                                       reinterpret_cast<const BYTE*>(&data), sizeof data);
    if (status == ERROR_SUCCESS) return true;
    store_.Report("value \"" + std::string(name) + "\" not saved: " +
                  (status == ERROR_KEY_DELETED ? std::string("the settings key was removed")
                                               : SystemMessage(status)));
    return false;
  }

  // Returns the number that stands afterwards: with 120 stored, 90 gives back 120 without a write,
  // and 150 is written and returned. An empty result means that the lock or the write failed.
  std::optional<std::int32_t> RaiseInteger(std::string_view name, std::int32_t value) override {
    WritersLock lock(store_.mutex_);
    if (!lock.Held()) {
      store_.Report("value \"" + std::string(name) +
                    "\" not saved: another copy of the game holds the settings");
      return std::nullopt;
    }
    const std::optional<std::int32_t> stored = ReadInteger(name);
    if (stored && *stored >= value) return stored;
    if (!WriteInteger(name, value)) return std::nullopt;
    return value;
  }

 private:
  RegistrySettingsStore& store_;
  HKEY key_;
};

RegistrySettingsStore::RegistrySettingsStore(std::wstring subKey, std::ostream& errors)
    : subKey_(std::move(subKey)), errors_(errors) {
  // One name per key and user session, so a test's own key does not wait for the game.
  std::wstring name = L"Local\\Velmira-settings-";
  // Windows reserves the backslash in a mutex name for the namespace prefix, so Software\A becomes
  // Software/A after Local\.
  for (wchar_t c : subKey_) name += c == L'\\' ? L'/' : c;
  mutex_ = CreateMutexW(nullptr, FALSE, name.c_str());
}

RegistrySettingsStore::~RegistrySettingsStore() {
  if (mutex_) CloseHandle(static_cast<HANDLE>(mutex_));
}

// The same trouble met by every routine of a run is told once.
void RegistrySettingsStore::Report(std::string_view what) {
  std::string line =
      "velmira: settings: HKEY_CURRENT_USER\\" + Narrow(subKey_) + ": " + std::string(what);
  // Just the last line is remembered: troubles A, A, B, A print A, B, A.
  if (line == lastReport_) return;
  errors_ << line << std::endl;
  lastReport_ = std::move(line);
}

std::unique_ptr<SettingsKey> RegistrySettingsStore::OpenKey(bool create) {
  HKEY key = nullptr;
  const REGSAM access = KEY_QUERY_VALUE | KEY_SET_VALUE;
  // Creating also opens a key that is already there, with its values kept.
  const LONG status =
      create ? RegCreateKeyExW(HKEY_CURRENT_USER, subKey_.c_str(), 0, nullptr,
                               REG_OPTION_NON_VOLATILE, access, nullptr, &key, nullptr)
             : RegOpenKeyExW(HKEY_CURRENT_USER, subKey_.c_str(), 0, access, &key);
  if (status == ERROR_SUCCESS) return std::make_unique<Key>(*this, key);
  // A save finds the key gone when the player removed it; it is not made again.
  if (!create && status == ERROR_FILE_NOT_FOUND) return nullptr;
  Report("cannot be " + std::string(create ? "created" : "opened") + " (" +
         SystemMessage(status) + "); settings are neither read nor saved");
  return nullptr;
}

}  // namespace velmira
