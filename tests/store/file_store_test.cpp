// The settings file on a real disk: first start, damaged files, unusable folders, two running
// copies and writes cut short at every step.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <thread>

#include "platform/posix/file_settings.h"
#include "platform/posix/posix_store_backend.h"
#include "store/file_settings_store.h"
#include "store/registry_text.h"

namespace velmira {
namespace {

namespace fs = std::filesystem;
using Step = PosixStoreBackend::Step;

// The file just after the key is made, before it has a value; kFirstStart adds what StartUp then
// writes.
const std::string kFreshKey = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Korvan-Games\\Velmira]\n";
const std::string kFirstStart = kFreshKey + "\"HiScore\"=dword:00000000\n";

// Owns a new folder with a unique name and removes it with all its contents, also after a test has
// taken permissions away in it.
class TempFolder {
 public:
  TempFolder() {
    char pattern[] = "/tmp/velmira-store-XXXXXX";
    path_ = ::mkdtemp(pattern);
  }
  ~TempFolder() {
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(path_, ignored)) {
      // A folder without write permission cannot be emptied, so the rights come back first, and
      // before the iterator steps into the folder. Links are passed over because fs::permissions
      // follows them and would change their target.
      if (entry.is_directory() && !entry.is_symlink())
        fs::permissions(entry, fs::perms::owner_all, ignored);
    }
    fs::permissions(path_, fs::perms::owner_all, ignored);
    fs::remove_all(path_, ignored);
  }
  const fs::path& Path() const { return path_; }
  fs::path operator/(const char* name) const { return path_ / name; }

 private:
  fs::path path_;
};

// Gives nothing for a missing file, a link, a folder or a pipe, and an empty string for an empty
// file, a difference the table of damaged files relies on. The type is checked before opening, as
// opening a pipe without a writer would block.
std::optional<std::string> ReadFile(const fs::path& path) {
  if (fs::is_symlink(path) || !fs::is_regular_file(path)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const fs::path& path, std::string_view text) {
  // The unnamed stream is closed at the end of the statement, so the bytes are in the file before
  // the store looks at it.
  std::ofstream(path, std::ios::binary) << text;
}

std::set<std::string> Listing(const fs::path& folder) {
  std::set<std::string> names;
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(folder, ignored)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

int LineCount(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// An empty value means missing as well as present but unreadable as an integer; StartUp tells
// these apart by ValueExists.
struct Seen {
  bool opened = false;
  std::optional<std::int32_t> hiScore;
  std::optional<std::int32_t> sound;
};

// What the game's start-up does with the key: a missing HiScore, and only a missing one, is
// written as 0.
Seen StartUp(SettingsStore& store) {
  auto key = store.OpenKey(true);
  if (!key) return {};
  Seen seen{true, key->ReadInteger("HiScore"), key->ReadInteger("Sound")};
  // ReadInteger also gives nothing for a value of the wrong type. Without ValueExists such a value
  // would be overwritten with 0 and lost.
  if (!seen.hiScore && !key->ValueExists("HiScore")) key->WriteInteger("HiScore", 0);
  return seen;
}

TEST(FileStore, KeepsTheGamesValuesAcrossRunsAsARegistryExport) {
  TempFolder dir;
  std::ostringstream errors;
  {
    auto store = MakeFileSettingsStore(dir.Path(), errors);
    Seen first = StartUp(*store);
    EXPECT_TRUE(first.opened);
    EXPECT_EQ(first.hiScore, std::nullopt);
    EXPECT_EQ(ReadFile(dir / "settings.reg"), kFirstStart);
    auto key = store->OpenKey(false);
    ASSERT_TRUE(key);
    EXPECT_TRUE(key->WriteInteger("Sound", 1));
    EXPECT_TRUE(key->WriteInteger("WinLeft", -20));
    EXPECT_TRUE(key->WriteInteger("WinTop", 100));
    EXPECT_TRUE(store->OpenKey(false)->WriteInteger("HiScore", 44));
  }
  // Values keep the place they first got, so HiScore stays on top after its later write. Numbers
  // are 32-bit two's complement in hex: 44 is 2c, 100 is 64 and -20 is ffffffec.
  EXPECT_EQ(ReadFile(dir / "settings.reg"), kFreshKey +
                                                "\"HiScore\"=dword:0000002c\n"
                                                "\"Sound\"=dword:00000001\n"
                                                "\"WinLeft\"=dword:ffffffec\n"
                                                "\"WinTop\"=dword:00000064\n");
  // The store is a temporary that ends with this statement, so the key has to work without it.
  auto key = MakeFileSettingsStore(dir.Path(), errors)->OpenKey(true);
  ASSERT_TRUE(key);
  EXPECT_EQ(key->ReadInteger("HiScore"), 44);
  EXPECT_EQ(key->ReadInteger("WinLeft"), -20);
  EXPECT_EQ(errors.str(), "");
  // The lock file stays after use, but no temporary file may.
  EXPECT_EQ(Listing(dir.Path()), (std::set<std::string>{"settings.reg", "settings.reg.lock"}));
}

TEST(FileStore, TheUsersFolderFollowsXdgDataHomeThenHome) {
  // An empty or relative XDG_DATA_HOME is passed over in favour of HOME, and a relative HOME
  // counts as none. /data is used as it is, whereas below HOME .local/share comes in between.
  const struct {
    const char* xdg;
    const char* home;
    const char* folder;
  } cases[] = {
      {"/data", "/home/p", "/data/Korvan-Games/Velmira"},
      {nullptr, "/home/p", "/home/p/.local/share/Korvan-Games/Velmira"},
      {"", "/home/p", "/home/p/.local/share/Korvan-Games/Velmira"},
      {"data", "/home/p", "/home/p/.local/share/Korvan-Games/Velmira"},
      {nullptr, nullptr, ""},
      {"", "", ""},
      {"data", "home", ""},
  };
  for (const auto& c : cases) {
    std::string whyNone;
    EXPECT_EQ(UserSettingsFolder(c.xdg, c.home, whyNone), fs::path(c.folder))
        << (c.xdg ? c.xdg : "unset") << " " << (c.home ? c.home : "unset");
    EXPECT_EQ(whyNone.empty(), *c.folder != '\0') << whyNone;
  }
}

TEST(FileStore, LoadsMakeAMissingFolderPrivateAndSavesDoNotMakeIt) {
  TempFolder dir;
  fs::path folder = dir / "share" / "Korvan-Games" / "Velmira";
  std::ostringstream errors;
  auto store = MakeFileSettingsStore(folder, errors);
  // Passing false asks for an existing key only, so a save with no folder yet gives null and
  // creates nothing.
  EXPECT_EQ(store->OpenKey(false), nullptr);
  EXPECT_FALSE(fs::exists(dir / "share"));

  EXPECT_TRUE(StartUp(*store).opened);
  EXPECT_EQ(ReadFile(folder / "settings.reg"), kFirstStart);
  for (fs::path made : {dir / "share", folder.parent_path(), folder}) {
    EXPECT_EQ(fs::status(made).permissions(), fs::perms::owner_all) << made;
  }
  EXPECT_EQ(errors.str(), "");
}

TEST(FileStore, DamagedFilesAreReadAsFarAsSafeAndNothingIsLost) {
  struct Row {
    const char* what;
    std::string content;
    std::optional<std::int32_t> hiScore;
    std::optional<std::int32_t> sound;
    std::string after;               // settings.reg afterwards
    std::optional<std::string> bad;  // settings.reg.bad.1, when the file was moved there
    std::string message;             // the one line on stderr, after "settings.reg: "
  };
  // The length is passed because the text holds null bytes, at which a plain literal would end: 1
  // + 3 + 3 + 3 + 9 = 19. The literal is split after \x7f since the E of ELF is a hex digit and
  // would be taken into the escape.
  const std::string binary(
      "\x7f"
      "ELF\x02\x01\x01\0\0\0REGEDIT4\n",
      19);
  // Well formed, with a HiScore of 5, so that only its size, over 65536 bytes, can be the reason
  // to turn it away.
  const std::string large = kFreshKey + "\"HiScore\"=dword:5\n" + std::string(70000, ';') + "\n";
  const std::string movedTo = "; moved to ";
  const std::string kept = "; kept as written, the other values are read";
  const Row rows[] = {
      {"a line that is not understood",
       kFreshKey + "# my best so far\n\"HiScore\"=dword:00000063\n",
       99,
       {},
       kFreshKey + "# my best so far\n\"HiScore\"=dword:00000063\n",
       {},
       "line 4: neither a key, a value nor a comment" + kept},
      {"several, around a value and after it",
       "REGEDIT4\n\"Stray\"=dword:1\n" + kFreshKey.substr(9) +
           "HiScore=2\n\"Sound\"=dword:0\n\"Cut=dword:1\n",
       {},
       0,
       "REGEDIT4\n\"Stray\"=dword:1\n" + kFreshKey.substr(9) +
           "HiScore=2\n\"Sound\"=dword:0\n\"HiScore\"=dword:00000000\n\"Cut=dword:1\n",
       {},
       "line 2: value outside any key (and 2 more lines like it)" + kept},
      {"healthy",
       kFreshKey + "\"HiScore\"=dword:2c\n\"Sound\"=dword:5\n",
       44,
       5,
       kFreshKey + "\"HiScore\"=dword:2c\n\"Sound\"=dword:5\n",
       {},
       ""},
      {"HiScore of the wrong type",
       kFreshKey + "\"HiScore\"=\"44\"\n\"Sound\"=dword:0\n",
       {},
       0,
       kFreshKey + "\"HiScore\"=\"44\"\n\"Sound\"=dword:0\n",
       {},
       "value \"HiScore\" holds a string, not a dword; ignored and kept"},
      {"unparsable number",
       kFreshKey + "\"HiScore\"=dword:4g\n",
       {},
       {},
       kFreshKey + "\"HiScore\"=dword:4g\n",
       {},
       "value \"HiScore\" is not a dword of one to eight hex digits; ignored and kept"},
      {"binary garbage",
       binary,
       {},
       {},
       kFirstStart,
       binary,
       "cannot be parsed (binary data at byte 0)" + movedTo},
      {"not REGEDIT4",
       "Windows Registry Editor Version 5.00\n",
       {},
       {},
       kFirstStart,
       "Windows Registry Editor Version 5.00\n",
       "cannot be parsed (first line is not REGEDIT4)" + movedTo},
      {"empty",
       "",
       {},
       {},
       kFirstStart,
       "",
       "cannot be parsed (first line is not REGEDIT4)" + movedTo},
      {"over 64 KiB",
       large,
       {},
       {},
       kFirstStart,
       large,
       "cannot be parsed (larger than 64 KiB)" + movedTo},
  };
  for (const Row& row : rows) {
    TempFolder dir;
    WriteFile(dir / "settings.reg", row.content);
    // The plain .bad name is taken, so a file moved aside must become .bad.1 and leave this one as
    // it is.
    WriteFile(dir / "settings.reg.bad", "older damage");
    std::ostringstream errors;
    SCOPED_TRACE(row.what);
    auto store = MakeFileSettingsStore(dir.Path(), errors);

    Seen seen = StartUp(*store);
    EXPECT_TRUE(seen.opened) << row.what;
    EXPECT_EQ(seen.hiScore, row.hiScore) << row.what;
    EXPECT_EQ(seen.sound, row.sound) << row.what;
    EXPECT_EQ(ReadFile(dir / "settings.reg"), row.after) << row.what;
    EXPECT_EQ(ReadFile(dir / "settings.reg.bad"), "older damage");
    // For a row without bad both sides are empty, which means that no such file exists.
    EXPECT_EQ(ReadFile(dir / "settings.reg.bad.1"), row.bad);
    EXPECT_EQ(LineCount(errors.str()), row.message.empty() ? 0 : 1) << row.what << errors.str();
    if (!row.message.empty()) {
      std::string expected =
          "velmira: settings: " + (dir / "settings.reg").string() + ": " + row.message;
      if (row.bad) expected += (dir / "settings.reg.bad.1").string();
      EXPECT_TRUE(errors.str().starts_with(expected)) << row.what << "\n" << errors.str();
    }
    // Later routines of the run meet the same lines and say nothing more.
    StartUp(*store);
    EXPECT_LE(LineCount(errors.str()), 1) << errors.str();

    // The next save writes a proper dword over a wrongly typed value.
    EXPECT_TRUE(store->OpenKey(false)->WriteInteger("HiScore", 45)) << row.what;
    EXPECT_EQ(MakeFileSettingsStore(dir.Path(), errors)->OpenKey(false)->ReadInteger("HiScore"),
              45);
  }
}

// Each damaged file gets a name of its own; when all ten are taken the file stays where it is
// and nothing is read or written, rather than a copy being lost.
TEST(FileStore, DamagedFilesNeverReplaceOneAnother) {
  TempFolder dir;
  std::ostringstream errors;
  for (int n = 0; n < 10; ++n) {
    // Not a settings file, as the first line is not REGEDIT4, so each start moves it aside: the
    // first to .bad and the next nine to .bad.1 up to .bad.9.
    WriteFile(dir / "settings.reg", "damage " + std::to_string(n));
    EXPECT_TRUE(StartUp(*MakeFileSettingsStore(dir.Path(), errors)).opened) << n;
  }
  const std::string last = "damage 10";
  WriteFile(dir / "settings.reg", last);
  errors.str("");
  EXPECT_FALSE(StartUp(*MakeFileSettingsStore(dir.Path(), errors)).opened);
  EXPECT_EQ(ReadFile(dir / "settings.reg"), last);
  EXPECT_EQ(ReadFile(dir / "settings.reg.bad"), "damage 0");
  for (int n = 1; n < 10; ++n) {
    std::string name = "settings.reg.bad." + std::to_string(n);
    EXPECT_EQ(ReadFile(dir / name.c_str()), "damage " + std::to_string(n));
  }
  EXPECT_FALSE(fs::exists(dir / "settings.reg.bad.10"));
  EXPECT_NE(errors.str().find("nor moved aside (10 damaged files are kept already, "
                              "settings.reg.bad to settings.reg.bad.9)"),
            std::string::npos)
      << errors.str();
}

// Each condition leaves the game on its defaults: nothing read, nothing written, one line.
struct Unusable {
  const char* what;
  std::function<fs::path(const TempFolder&)> setUp;  // gives the folder handed to the store
  std::string message;
};

// Sets up one bad place, tries a load and then a save, and compares the file names before and
// after. Not even a lock file may appear. The two tries share one store, so the single line shows
// that the message is not repeated.
void ExpectUntouched(const Unusable& row) {
  TempFolder dir;
  fs::path folder = row.setUp(dir);
  std::set<std::string> before = Listing(dir.Path());
  std::set<std::string> inFolderBefore = Listing(folder);
  std::ostringstream errors;
  auto store = MakeFileSettingsStore(folder, errors);

  EXPECT_FALSE(StartUp(*store).opened) << row.what;
  EXPECT_EQ(store->OpenKey(false), nullptr) << row.what;
  EXPECT_EQ(Listing(dir.Path()), before) << row.what;
  EXPECT_EQ(Listing(folder), inFolderBefore) << row.what;
  EXPECT_EQ(LineCount(errors.str()), 1) << row.what << "\n" << errors.str();
  EXPECT_NE(errors.str().find(row.message), std::string::npos) << row.what << "\n" << errors.str();
  EXPECT_NE(errors.str().find("settings are neither read nor saved"), std::string::npos);
}

TEST(FileStore, UnusablePlacesAreLeftAloneAndToldOnce) {
  const std::string healthy = kFreshKey + "\"HiScore\"=dword:00000063\n";
  const Unusable rows[] = {
      {"no folder known", [](const TempFolder&) { return fs::path(); },
       "settings.reg: no folder is known to keep it in"},
      {"a file where the folder should be",
       [](const TempFolder& dir) {
         WriteFile(dir / "Velmira", "mine");
         return dir / "Velmira";
       },
       "Velmira is not a folder"},
      {"a file where a parent folder should be",
       [](const TempFolder& dir) {
         WriteFile(dir / "share", "mine");
         return dir / "share" / "Velmira";
       },
       "cannot be created (Not a directory)"},
      {"settings.reg is a symbolic link",
       [&](const TempFolder& dir) {
         fs::create_directory(dir / "Velmira");
         WriteFile(dir / "elsewhere.reg", healthy);
         // The target is relative to the link's own folder and leads to a healthy file, so the
         // link itself is the reason for refusal.
         fs::create_symlink("../elsewhere.reg", dir / "Velmira" / "settings.reg");
         return dir / "Velmira";
       },
       "settings.reg: is a symbolic link, which is not followed"},
      {"settings.reg is a folder",
       [](const TempFolder& dir) {
         fs::create_directories(dir / "settings.reg");
         return dir.Path();
       },
       "settings.reg: is not a regular file"},
      {"settings.reg is a pipe",
       [](const TempFolder& dir) {
         ::mkfifo((dir / "settings.reg").c_str(), 0600);
         // Opening a pipe for reading normally waits for a writer, so its type has to be known
         // before that, or the test would hang.
         return dir.Path();
       },
       "settings.reg: is not a regular file"},
  };
  for (const Unusable& row : rows) ExpectUntouched(row);
}

TEST(FileStore, UnreadableFilesAndReadOnlyFoldersAreLeftAlone) {
  if (::geteuid() == 0)
    GTEST_SKIP() << "permissions do not hold back root: run as nobody by "
                    "store.FileStore.UnreadableFilesAndReadOnlyFoldersAsAPlayer";
  const std::string healthy = kFreshKey + "\"HiScore\"=dword:00000063\n";
  const Unusable rows[] = {
      {"settings.reg without read permission",
       [&](const TempFolder& dir) {
         WriteFile(dir / "settings.reg", healthy);
         // Replaces all permissions, so the owner can still write but no longer read.
         fs::permissions(dir / "settings.reg", fs::perms::owner_write);
         return dir.Path();
       },
       "settings.reg: cannot be read (Permission denied)"},
      {"read-only folder",
       [&](const TempFolder& dir) {
         fs::create_directory(dir / "Velmira");
         WriteFile(dir / "Velmira" / "settings.reg", healthy);
         // The file can be read here, but nothing can be created next to it. The store must then
         // not read it either.
         fs::permissions(dir / "Velmira", fs::perms::owner_read | fs::perms::owner_exec);
         return dir / "Velmira";
       },
       "is not writable (Permission denied)"},
      {"folder that cannot be made in a read-only home",
       [](const TempFolder& dir) {
         fs::create_directory(dir / "home");
         fs::permissions(dir / "home", fs::perms::owner_read | fs::perms::owner_exec);
         return dir / "home" / "Velmira";
       },
       "cannot be created (Permission denied)"},
  };
  for (const Unusable& row : rows) ExpectUntouched(row);
}

TEST(FileStore, TwoRunningCopiesKeepEachOthersValuesAndTheLastWriteWins) {
  TempFolder dir;
  std::ostringstream errors;
  auto first = MakeFileSettingsStore(dir.Path(), errors);
  auto second = MakeFileSettingsStore(dir.Path(), errors);
  StartUp(*first);
  StartUp(*second);
  // Both keys are opened before the writes. A key that saved the values as they were when it was
  // opened would wipe out the other copy's, so each write has to start from the file on disk.
  auto a = first->OpenKey(false);
  auto b = second->OpenKey(false);
  EXPECT_TRUE(a->WriteInteger("HiScore", 30));
  EXPECT_TRUE(b->WriteInteger("Sound", 0));
  EXPECT_TRUE(a->WriteInteger("WinLeft", -20));
  EXPECT_TRUE(b->WriteInteger("HiScore", 31));

  auto key = MakeFileSettingsStore(dir.Path(), errors)->OpenKey(false);
  EXPECT_EQ(key->ReadInteger("HiScore"), 31);
  EXPECT_EQ(key->ReadInteger("Sound"), 0);
  EXPECT_EQ(key->ReadInteger("WinLeft"), -20);
  EXPECT_EQ(errors.str(), "");
}

// Copy A starts with best 0, copy B stores 2, then A's game of 1 ends: the 2 stays, and A
// learns of it. A missing value is raised like a lower one.
TEST(FileStore, ASecondRunningCopyNeverLowersTheBestScore) {
  TempFolder dir;
  std::ostringstream errors;
  auto first = MakeFileSettingsStore(dir.Path(), errors);
  auto second = MakeFileSettingsStore(dir.Path(), errors);
  EXPECT_EQ(StartUp(*first).hiScore, std::nullopt);
  EXPECT_EQ(StartUp(*second).hiScore, 0);
  auto a = first->OpenKey(false);
  EXPECT_EQ(second->OpenKey(false)->RaiseInteger("HiScore", 2), 2);
  // RaiseInteger returns what is stored afterwards: 1 is below 2, so the 2 stays and comes back.
  EXPECT_EQ(a->RaiseInteger("HiScore", 1), 2);
  EXPECT_EQ(a->ReadInteger("HiScore"), 2);
  EXPECT_EQ(first->OpenKey(false)->RaiseInteger("HiScore", 3), 3);
  // A missing value does not count as 0, or -5 would be turned down as lower.
  EXPECT_EQ(first->OpenKey(false)->RaiseInteger("NotYetStored", -5), -5);
  EXPECT_EQ(ReadFile(dir / "settings.reg"),
            kFreshKey + "\"HiScore\"=dword:00000003\n\"NotYetStored\"=dword:fffffffb\n");
  EXPECT_EQ(errors.str(), "");
}

TEST(FileStore, WritersRacingOneAnotherLoseNothingAndReadersAlwaysSeeAWholeFile) {
  TempFolder dir;
  std::ostringstream errors;
  // Creates the file before the threads start, as the reading loop counts a missing file as
  // broken.
  StartUp(*MakeFileSettingsStore(dir.Path(), errors));
  constexpr int kWrites = 60;
  std::atomic<int> writersLeft = 2;
  std::atomic<int> brokenReads = 0;
  std::atomic<int> lostWrites = 0;
  auto writer = [&](const char* name) {
    // Each thread has its own stream, since writing to one from two threads at once is a data
    // race.
    std::ostringstream ownErrors;
    auto store = MakeFileSettingsStore(dir.Path(), ownErrors);
    for (int i = 1; i <= kWrites; ++i) {
      // Nobody else writes this value, so it stays as written.
      auto key = store->OpenKey(false);
      // Reads through a newly opened key, after the other thread may have written, so a value lost
      // to its write is noticed.
      if (!key || !key->WriteInteger(name, i) || store->OpenKey(false)->ReadInteger(name) != i) {
        ++lostWrites;
      }
    }
    --writersLeft;
  };
  std::thread left(writer, "WinLeft");
  std::thread top(writer, "WinTop");
  // This thread reads without taking the lock, so a half-written file would show up as a text that
  // fails to parse.
  while (writersLeft > 0) {
    std::string error;
    auto text = ReadFile(dir / "settings.reg");
    if (!text || !RegistryText::Parse(*text, error)) ++brokenReads;
  }
  left.join();
  top.join();
  EXPECT_EQ(brokenReads, 0);
  EXPECT_EQ(lostWrites, 0);
  auto key = MakeFileSettingsStore(dir.Path(), errors)->OpenKey(false);
  EXPECT_EQ(key->ReadInteger("WinLeft"), kWrites);
  EXPECT_EQ(key->ReadInteger("WinTop"), kWrites);
  EXPECT_EQ(key->ReadInteger("HiScore"), 0);
}

TEST(FileStore, AWriteStoppedAtAnyStepLeavesTheOldOrTheNewFileWhole) {
  const std::string old = kFreshKey + "\"HiScore\"=dword:00000005\n";
  const std::string updated = kFreshKey + "\"HiScore\"=dword:00000009\n";
  for (Step stop : {Step::TempCreated, Step::TempWritten, Step::TempFlushed, Step::BeforeRename,
                    Step::Renamed}) {
    // Renamed is the one step after which the new file has its final name; at the four before it
    // the old file still stands.
    bool done = stop == Step::Renamed;
    SCOPED_TRACE(static_cast<int>(stop));
    // The hook is asked at each step and false stops the write there.
    auto stoppedAt = [stop](Step step) { return step != stop; };
    std::ostringstream errors;

    TempFolder dir;
    WriteFile(dir / "settings.reg", old);
    FileSettingsStore store(std::make_unique<PosixStoreBackend>(dir.Path(), stoppedAt), errors);
    // The write reports failure even when it stopped after the rename, so false does not mean that
    // the file is unchanged.
    EXPECT_FALSE(store.OpenKey(false)->WriteInteger("HiScore", 9));
    EXPECT_EQ(ReadFile(dir / "settings.reg"), done ? updated : old);

    TempFolder firstStart;
    FileSettingsStore starting(std::make_unique<PosixStoreBackend>(firstStart.Path(), stoppedAt),
                               errors);
    EXPECT_EQ(starting.OpenKey(true), nullptr);
    // Making the key writes a file through the same steps: either none is there or a whole one
    // without values.
    EXPECT_EQ(ReadFile(firstStart / "settings.reg"),
              done ? std::optional(kFreshKey) : std::nullopt);

    // The next run is not troubled by what the stopped one left behind.
    for (const TempFolder* folder : {&dir, &firstStart}) {
      auto next = MakeFileSettingsStore(folder->Path(), errors);
      EXPECT_TRUE(StartUp(*next).opened);
      EXPECT_TRUE(next->OpenKey(false)->WriteInteger("Sound", 1));
      // A temporary file left by the stopped run must be gone after the next save.
      EXPECT_FALSE(fs::exists(*folder / "settings.reg.tmp"));
    }
    EXPECT_EQ(ReadFile(dir / "settings.reg"),
              (done ? updated : old) + "\"Sound\"=dword:00000001\n");
    // Both cases end alike, since StartUp adds HiScore 0 whether it finds the bare key or no file
    // at all.
    EXPECT_EQ(ReadFile(firstStart / "settings.reg"), kFirstStart + "\"Sound\"=dword:00000001\n");
  }
}

}  // namespace
}  // namespace velmira
