/*
 * Keeps integer settings under one key of a registry-style text file that a backend reads, locks
 * and replaces. Opening the key parses the file and hands out an object that answers reads from
 * that parsed copy. A write takes the lock, parses the file afresh, changes one value in it and
 * gives the result back as the object's new copy. Failures turn into a line on the error stream
 * and a null, empty or false result. The key object refers back to the store, so the store must
 * outlive it.
 */
#include "store/file_settings_store.h"

#include <ostream>

#include "store/registry_text.h"
#include "store/registry_value.h"

namespace velmira {

namespace {

// The file as read: missing, unreadable or damaged (with why), or parsed.
struct Reading {
  // Only Parsed comes with a doc, and only Unreadable and Damaged with a problem, so the state is
  // checked before doc is used.
  enum class State { Missing, Unreadable, Damaged, Parsed };
  State state = State::Missing;
  std::string problem;
  std::unique_ptr<RegistryText> doc;
};

Reading ParseFile(StoreBackend& backend) {
  StoredText stored = backend.Read(kMaxRegistryTextBytes + 1);
  switch (stored.state) {
    case StoredText::State::Missing:
      return {Reading::State::Missing, {}, nullptr};
    case StoredText::State::Unreadable:
      return {Reading::State::Unreadable, stored.problem, nullptr};
    case StoredText::State::Present:
      break;
  }
  std::string error;
  auto doc = RegistryText::Parse(stored.text, error);
  if (!doc) return {Reading::State::Damaged, error, nullptr};
  return {Reading::State::Parsed, {}, std::make_unique<RegistryText>(std::move(*doc))};
}

// Unlike ReadInteger this reports nothing: an absent value and one that is no integer look the
// same, and a raise goes on to write in both cases.
std::optional<std::int32_t> StoredInteger(const RegistryText& doc, std::string_view name) {
  auto data = doc.ValueData(kSettingsKeyPath, name);
  if (!data) return std::nullopt;
  DwordReading reading = ReadDword(*data);
  if (reading.outcome != DwordReading::Outcome::Integer) return std::nullopt;
  return reading.value;
}

}  // namespace

// An open key with its own parsed copy of the file. What another copy of the game saves later
// shows here only after a write or raise of this key has succeeded.
class FileSettingsStore::Key final : public SettingsKey {
 public:
  Key(FileSettingsStore& store, std::unique_ptr<RegistryText> doc)
      : store_(store), doc_(std::move(doc)) {}

  // Also true for a value that ReadInteger rejects as no dword.
  bool ValueExists(std::string_view name) override {
    return doc_->ValueData(kSettingsKeyPath, name).has_value();
  }

  std::optional<std::int32_t> ReadInteger(std::string_view name) override {
    auto data = doc_->ValueData(kSettingsKeyPath, name);
    if (!data) return std::nullopt;
    DwordReading reading = ReadDword(*data);
    switch (reading.outcome) {
      case DwordReading::Outcome::Integer:
        return reading.value;
      case DwordReading::Outcome::OtherType:
        store_.Report("value \"" + std::string(name) + "\" holds " + reading.typeName +
                      ", not a dword; ignored and kept");
        break;
      case DwordReading::Outcome::BadNumber:
        store_.Report("value \"" + std::string(name) +
                      "\" is not a dword of one to eight hex digits; ignored and kept");
        break;
    }
    return std::nullopt;
  }

  bool WriteInteger(std::string_view name, std::int32_t value) override {
    auto written = store_.WriteDword(name, value, false);
    if (!written) return false;
    // Replaced only on success; after a failed write the reads go on from the earlier copy.
    doc_ = std::move(written);
    return true;
  }

  std::optional<std::int32_t> RaiseInteger(std::string_view name, std::int32_t value) override {
    auto written = store_.WriteDword(name, value, true);
    if (!written) return std::nullopt;
    doc_ = std::move(written);
    // Read back rather than assumed, since the file may hold more: raising to 300 where 500 is
    // stored gives 500, raising to 700 gives 700.
    return StoredInteger(*doc_, name);
  }

 private:
  FileSettingsStore& store_;
  std::unique_ptr<RegistryText> doc_;
};

FileSettingsStore::FileSettingsStore(std::unique_ptr<StoreBackend> backend, std::ostream& errors)
    : backend_(std::move(backend)), errors_(errors) {}

FileSettingsStore::~FileSettingsStore() = default;

// The same trouble met by every routine of a run is told once.
void FileSettingsStore::Report(std::string_view what) {
  std::string line = "velmira: settings: " + backend_->FileName() + ": " + std::string(what);
  // Only the latest line is remembered, so a message is told again once a different one has come
  // between.
  if (line == lastReport_) return;
  errors_ << line << std::endl;
  lastReport_ = std::move(line);
}

// Looks without the lock first, and takes it through CreateKey only when the key has to be made.
// Null means there is no key to work with.
std::unique_ptr<SettingsKey> FileSettingsStore::OpenKey(bool create) {
  FolderCheck folder = backend_->CheckFolder(create);
  if (folder.state == FolderCheck::State::Missing) return nullptr;
  if (folder.state == FolderCheck::State::Unusable) {
    Report(folder.problem + "; settings are neither read nor saved");
    return nullptr;
  }
  Reading reading = ParseFile(*backend_);
  TellUnreadableLines(reading.doc.get());
  if (reading.state == Reading::State::Parsed && reading.doc->HasKey(kSettingsKeyPath)) {
    return std::make_unique<Key>(*this, std::move(reading.doc));
  }
  if (reading.state == Reading::State::Unreadable) {
    Report(reading.problem + "; settings are neither read nor saved");
    return nullptr;
  }
  // Without create, a missing file or key is an ordinary answer and gives null with no message.
  if (!create) {
    // A save leaves a damaged file to the next start, which moves it aside.
    if (reading.state == Reading::State::Damaged) {
      Report("cannot be parsed (" + reading.problem + "); not saved");
    }
    return nullptr;
  }
  // The reading above was made without the lock and may be out of date, so CreateKey parses the
  // file again.
  auto doc = CreateKey();
  if (!doc) return nullptr;
  return std::make_unique<Key>(*this, std::move(doc));
}

// Told once a run: every routine re-reads the file and would meet the same lines again.
void FileSettingsStore::TellUnreadableLines(const RegistryText* doc) {
  if (doc && !toldUnreadable_) {
    const auto& lines = doc->UnreadableLines();
    if (!lines.empty()) {
      // Three such lines show the first followed by "(and 2 more lines like it)".
      std::string more = lines.size() == 1
                             ? std::string()
                             : " (and " + std::to_string(lines.size() - 1) + " more lines like it)";
      Report(lines.front() + more + "; kept as written, the other values are read");
      // Set only when something was told, so a file without such lines leaves the message
      // available for a later reading.
      toldUnreadable_ = true;
    }
  }
}

// Under the lock, since another copy may be creating the key or moving the file right now.
std::unique_ptr<RegistryText> FileSettingsStore::CreateKey() {
  std::string problem;
  // Held until the return, so parsing, moving aside and replacing happen as one step for every
  // copy that takes the lock.
  auto lock = backend_->Lock(problem);
  if (!lock) {
    Report(problem + "; settings are neither read nor saved");
    return nullptr;
  }
  Reading reading = ParseFile(*backend_);
  TellUnreadableLines(reading.doc.get());
  switch (reading.state) {
    case Reading::State::Unreadable:
      Report(reading.problem + "; settings are neither read nor saved");
      return nullptr;
    case Reading::State::Damaged: {
      std::string movedTo;
      // The damaged file has to be out of the way before fresh settings are written under its
      // name; if it cannot be moved, nothing is written.
      if (StoreStatus moved = backend_->MoveAside(movedTo); !moved) {
        Report("cannot be parsed (" + reading.problem + ") nor moved aside (" + moved.Problem() +
               "); settings are neither read nor saved");
        return nullptr;
      }
      Report("cannot be parsed (" + reading.problem + "); moved to " + movedTo +
             ", starting with fresh settings");
      [[fallthrough]];
    }
    case Reading::State::Missing:
      reading.doc = std::make_unique<RegistryText>(RegistryText::WithKey(kSettingsKeyPath));
      break;
    case Reading::State::Parsed:
      // Another copy made the key between the first look and the lock; its file is taken as it is,
      // with nothing written.
      if (reading.doc->HasKey(kSettingsKeyPath)) return std::move(reading.doc);
      reading.doc->AddKey(kSettingsKeyPath);
      break;
  }
  if (StoreStatus replaced = ReplaceChecked(*reading.doc); !replaced) {
    Report(replaced.Problem() + "; settings are neither read nor saved");
    return nullptr;
  }
  return std::move(reading.doc);
}

// Returns the document as the file now holds it, or null after reporting why not. The value is set
// on a fresh parse and not on the open key's copy, so values other copies have saved meanwhile are
// kept.
std::unique_ptr<RegistryText> FileSettingsStore::WriteDword(std::string_view name,
                                                            std::int32_t value, bool onlyHigher) {
  std::string what = "value \"" + std::string(name) + "\" not saved: ";
  std::string problem;
  auto lock = backend_->Lock(problem);
  if (!lock) {
    Report(what + problem);
    return nullptr;
  }
  Reading reading = ParseFile(*backend_);
  TellUnreadableLines(reading.doc.get());
  // HasKey is asked only of a parsed file, as the other states have no doc. Past the three checks
  // from here on, doc is set.
  if (reading.state == Reading::State::Missing ||
      (reading.state == Reading::State::Parsed && !reading.doc->HasKey(kSettingsKeyPath))) {
    // A key deleted while open takes no more values, as in the registry.
    Report(what + "the settings key was removed");
    return nullptr;
  }
  if (reading.state == Reading::State::Damaged) {
    Report(what + "the file cannot be parsed (" + reading.problem + ")");
    return nullptr;
  }
  if (reading.state == Reading::State::Unreadable) {
    Report(what + reading.problem);
    return nullptr;
  }
  // Decided on the file as it is now, under the lock, so another copy's higher value stays.
  if (onlyHigher) {
    auto stored = StoredInteger(*reading.doc, name);
    // An equal value counts as high enough too, and the caller still gets the fresh document.
    if (stored && *stored >= value) return std::move(reading.doc);
  }
  // Comparing the whole text before and after shows whether the value changes anything; saving
  // what is already stored leaves the file untouched.
  std::string before = reading.doc->Serialise();
  reading.doc->SetDword(kSettingsKeyPath, name, value);
  if (reading.doc->Serialise() == before) return std::move(reading.doc);
  if (StoreStatus replaced = ReplaceChecked(*reading.doc); !replaced) {
    Report(what + replaced.Problem());
    return nullptr;
  }
  return std::move(reading.doc);
}

// A file this store could not read back is never written.
StoreStatus FileSettingsStore::ReplaceChecked(const RegistryText& doc) {
  std::string text = doc.Serialise();
  // Checked before the backend is asked to replace anything, so a refusal leaves the file as it
  // was. Text of exactly the limit still passes.
  if (text.size() > kMaxRegistryTextBytes) {
    return StoreStatus::Failed("the file would grow beyond " +
                               std::to_string(kMaxRegistryTextBytes / 1024) + " KiB");
  }
  return backend_->Replace(text);
}

}  // namespace velmira
