// The settings key's open, read and write rules over a file held in memory, including the
// races and failures that are awkward to stage on a real disk.

#include <gtest/gtest.h>

#include <sstream>

#include "memory_backend.h"
#include "store/file_settings_store.h"

namespace velmira {
namespace {

// Drives the settings store through opening, reading and writing while the test plays the disk. A
// test sets the file's content or switches on a failure, calls the store, then checks the returned
// key or result, the file left behind and the messages written. Changing the file between OpenKey
// and a later call stands in for another process, so the order of those steps is what each race
// case tests. The opening flag matters throughout: true may create the key or move a damaged file
// aside, false may do neither.
const std::string kHeader = "[HKEY_CURRENT_USER\\Software\\Korvan-Games\\Velmira]\n";
const std::string kFreshKey = "REGEDIT4\n\n" + kHeader;

// The leading :: is needed because velmira has a testing namespace of its own, which would be
// found first.
class SettingsStoreTest : public ::testing::Test {
 protected:
  SettingsStoreTest() {
    auto owned = std::make_unique<testing::MemoryBackend>();
    // The store takes ownership of the backend, and this plain pointer keeps access to it. It is
    // valid only as long as store_ lives.
    disk_ = owned.get();
    store_ = std::make_unique<FileSettingsStore>(std::move(owned), errors_);
  }

  std::vector<std::string> ErrorLines() const {
    std::vector<std::string> lines;
    std::istringstream in(errors_.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  // Declared before store_ so that it is destroyed after it, as the store writes its messages
  // here.
  std::ostringstream errors_;
  testing::MemoryBackend* disk_;
  std::unique_ptr<FileSettingsStore> store_;
};

TEST_F(SettingsStoreTest, FirstStartCreatesTheKeyWithHiScoreZeroOnly) {
  // Opening alone already writes the empty key to the file. The value appears only with the first
  // write, and looking for it before then reports nothing.
  auto key = store_->OpenKey(true);
  ASSERT_TRUE(key);
  EXPECT_EQ(disk_->file, kFreshKey);
  EXPECT_EQ(key->ReadInteger("HiScore"), std::nullopt);
  EXPECT_FALSE(key->ValueExists("HiScore"));
  EXPECT_TRUE(key->WriteInteger("HiScore", 0));
  EXPECT_EQ(key->ReadInteger("HiScore"), 0);
  key.reset();
  EXPECT_EQ(disk_->file, kFreshKey + "\"HiScore\"=dword:00000000\n");
  EXPECT_EQ(errors_.str(), "");
}

TEST_F(SettingsStoreTest, SavesNeverCreateTheKey) {
  EXPECT_EQ(store_->OpenKey(false), nullptr);
  EXPECT_EQ(disk_->file, std::nullopt);

  disk_->file = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Other]\n";
  EXPECT_EQ(store_->OpenKey(false), nullptr);
  // The counter also catches a rewrite with identical text, which comparing the file's content
  // would miss.
  EXPECT_EQ(disk_->replaces, 0);
  EXPECT_EQ(errors_.str(), "");
}

TEST_F(SettingsStoreTest, AKeyRemovedWhileOpenTakesNoMoreValues) {
  disk_->file = kFreshKey;
  auto key = store_->OpenKey(false);
  ASSERT_TRUE(key);
  // The file goes away while the key is still held. The write has to notice this and fail, because
  // saving from what was read at opening would bring the removed settings back.
  disk_->file.reset();
  EXPECT_FALSE(key->WriteInteger("HiScore", 12));
  EXPECT_EQ(disk_->file, std::nullopt);
  EXPECT_EQ(ErrorLines(), std::vector<std::string>{"velmira: settings: mem/settings.reg: value "
                                                   "\"HiScore\" not saved: the settings key was "
                                                   "removed"});
}

TEST_F(SettingsStoreTest, AWriteKeepsWhatAnotherCopyWroteSinceTheKeyWasOpened) {
  disk_->file = kFreshKey + "\"HiScore\"=dword:00000005\n";
  auto key = store_->OpenKey(false);
  ASSERT_TRUE(key);
  // The other copy raises HiScore from 5 to 9 and adds WinTop. Writing Sound must start from this
  // text and not from the one read at opening, or both changes would be lost. The key then reads
  // 9, so the write also refreshed what it holds.
  disk_->file = kFreshKey + "\"HiScore\"=dword:00000009\n\"WinTop\"=dword:00000003\n";
  EXPECT_TRUE(key->WriteInteger("Sound", 0));
  EXPECT_EQ(disk_->file, kFreshKey +
                             "\"HiScore\"=dword:00000009\n\"WinTop\"=dword:00000003\n"
                             "\"Sound\"=dword:00000000\n");
  EXPECT_EQ(key->ReadInteger("HiScore"), 9);
}

TEST_F(SettingsStoreTest, WritesThatCannotBeMadeSafelyAreRefusedAndTold) {
  struct Case {
    const char* what;
    std::function<void(testing::MemoryBackend&)> trouble;
    std::string message;
  };
  const std::string damaged = "not settings";
  // Each trouble strikes after a successful open. The last one pads the file to exactly 64 KiB,
  // which is still readable, so that adding the line for Sound is what passes the limit.
  const Case cases[] = {
      {"lock", [](auto& d) { d.lockProblem = "lock trouble"; }, "lock trouble"},
      {"replace", [](auto& d) { d.replaceProblem = "disk full"; }, "disk full"},
      {"read", [](auto& d) { d.readProblem = "cannot be read (I/O error)"; },
       "cannot be read (I/O error)"},
      {"damaged since opened", [&](auto& d) { d.file = damaged; },
       "the file cannot be parsed (first line is not REGEDIT4)"},
      {"too large",
       [](auto& d) { *d.file += std::string(64 * 1024 - d.file->size() - 1, ';') + "\n"; },
       "the file would grow beyond 64 KiB"},
  };
  for (const Case& c : cases) {
    disk_->file = kFreshKey;
    auto key = store_->OpenKey(true);
    ASSERT_TRUE(key) << c.what;
    c.trouble(*disk_);
    // Taken after the trouble, since two of the cases change the file themselves. A refused write
    // must leave that state as it is.
    std::optional<std::string> before = disk_->file;
    errors_.str("");
    EXPECT_FALSE(key->WriteInteger("Sound", 1)) << c.what;
    EXPECT_EQ(disk_->file, before) << c.what;
    EXPECT_EQ(ErrorLines(), std::vector<std::string>{"velmira: settings: mem/settings.reg: value "
                                                     "\"Sound\" not saved: " +
                                                     c.message})
        << c.what;
    *disk_ = testing::MemoryBackend();
  }
}

TEST_F(SettingsStoreTest, ADamagedFileIsMovedAsideAtStartAndLeftAloneBySaves) {
  disk_->file = "garbage";
  // A save meets the damage first and only reports it. The file has to stay in place for the next
  // start, which sets it aside and begins afresh.
  EXPECT_EQ(store_->OpenKey(false), nullptr);
  EXPECT_EQ(disk_->file, "garbage");

  auto key = store_->OpenKey(true);
  ASSERT_TRUE(key);
  EXPECT_EQ(disk_->bad, "garbage");
  EXPECT_EQ(disk_->file, kFreshKey);
  EXPECT_EQ(ErrorLines(),
            (std::vector<std::string>{
                "velmira: settings: mem/settings.reg: cannot be parsed (first line is not "
                "REGEDIT4); not saved",
                "velmira: settings: mem/settings.reg: cannot be parsed (first line is not "
                "REGEDIT4); moved to mem/settings.reg.bad, starting with fresh settings"}));
}

TEST_F(SettingsStoreTest, ADamagedFileThatCannotBeMovedIsNeitherReadNorOverwritten) {
  disk_->file = "garbage";
  disk_->moveProblem = "renaming failed (Permission denied)";
  EXPECT_EQ(store_->OpenKey(true), nullptr);
  EXPECT_EQ(disk_->file, "garbage");
  // With the damaged text still under its name, writing a fresh key would destroy the only copy,
  // so the open gives up instead.
  EXPECT_EQ(disk_->replaces, 0);
  EXPECT_NE(errors_.str().find("nor moved aside (renaming failed"), std::string::npos);
}

TEST_F(SettingsStoreTest, AnUnusableFolderIsToldOnceForAllRoutines) {
  disk_->folder = {FolderCheck::State::Unusable,
                   "folder /x is not writable (Read-only file system)"};
  // Two opens that may create and two that may not all fail, yet they share a single message.
  for (bool create : {true, true, false, false}) EXPECT_EQ(store_->OpenKey(create), nullptr);
  EXPECT_EQ(disk_->replaces, 0);
  EXPECT_EQ(ErrorLines(), std::vector<std::string>{
                              "velmira: settings: mem/settings.reg: folder /x is not writable "
                              "(Read-only file system); settings are neither read nor saved"});
}

TEST_F(SettingsStoreTest, WrongTypesAreToldOnReadAndKeptUntilTheGameWritesTheValue) {
  const std::string others = "\"Colour\"=hex:01,02\n@=\"default\"\n";
  disk_->file = kFreshKey + "\"HiScore\"=\"44\"\n\"Sound\"=dword:zz\n" + others;
  auto key = store_->OpenKey(true);
  ASSERT_TRUE(key);
  EXPECT_EQ(key->ReadInteger("HiScore"), std::nullopt);
  // A value of the wrong type exists but has no integer, so a caller that sees no number cannot
  // conclude that the value is absent.
  EXPECT_TRUE(key->ValueExists("HiScore"));
  EXPECT_EQ(key->ReadInteger("Sound"), std::nullopt);
  EXPECT_EQ(ErrorLines(),
            (std::vector<std::string>{
                "velmira: settings: mem/settings.reg: value \"HiScore\" holds a string, not a "
                "dword; ignored and kept",
                "velmira: settings: mem/settings.reg: value \"Sound\" is not a dword of one to "
                "eight hex digits; ignored and kept"}));
  EXPECT_EQ(disk_->replaces, 0);

  // Writing WinTop first shows that saving one value leaves unreadable neighbours alone. HiScore
  // is then replaced on its own line, 45 becoming 0000002d, while Sound keeps its bad data because
  // nothing wrote to it.
  EXPECT_TRUE(key->WriteInteger("WinTop", -1));
  EXPECT_TRUE(key->WriteInteger("HiScore", 45));
  EXPECT_EQ(disk_->file, kFreshKey + "\"HiScore\"=dword:0000002d\n\"Sound\"=dword:zz\n" + others +
                             "\"WinTop\"=dword:ffffffff\n");
}

}  // namespace
}  // namespace velmira
