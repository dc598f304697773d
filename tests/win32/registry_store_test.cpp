// The registry store on a key of the test's own, through the registry itself.

#include "platform/win32/registry_store.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <sstream>
#include <string>
#include <thread>

// After the game's headers: windows.h defines the VK_ names they declare, as macros.
#include <windows.h>

namespace velmira {
namespace {

class RegistryStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { RegDeleteTreeW(HKEY_CURRENT_USER, subKey.c_str()); }
  void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, subKey.c_str()); }

  void PutString(const wchar_t* name, const wchar_t* text) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, subKey.c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                   static_cast<DWORD>((wcslen(text) + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
  }

  DWORD TypeOf(const wchar_t* name) {
    DWORD type = REG_NONE;
    RegGetValueW(HKEY_CURRENT_USER, subKey.c_str(), name, RRF_RT_ANY, &type, nullptr, nullptr);
    return type;
  }

  const std::wstring subKey =
      L"Software\\Korvan-Games\\Velmira-test-" + std::to_wstring(GetCurrentProcessId());
  std::ostringstream errors;
  RegistrySettingsStore store{subKey, errors};
};

TEST_F(RegistryStoreTest, IntegersRoundTripAsDwordsNegativeOnesUnchanged) {
  EXPECT_EQ(store.OpenKey(false), nullptr) << "a save must not make the key";
  auto key = store.OpenKey(true);
  ASSERT_NE(key, nullptr);
  EXPECT_FALSE(key->ValueExists("WinLeft"));
  EXPECT_EQ(key->ReadInteger("WinLeft"), std::nullopt);
  for (std::int32_t value : {0, 1, -20, 2147483647, -2147483647 - 1}) {
    ASSERT_TRUE(key->WriteInteger("WinLeft", value));
    EXPECT_EQ(store.OpenKey(false)->ReadInteger("WinLeft"), value);
  }
  EXPECT_EQ(TypeOf(L"WinLeft"), static_cast<DWORD>(REG_DWORD));
  EXPECT_EQ(errors.str(), "");
}

TEST_F(RegistryStoreTest, AValueOfAnotherTypeCountsAsMissingIsKeptAndToldOnce) {
  PutString(L"HiScore", L"99");
  auto key = store.OpenKey(true);
  EXPECT_TRUE(key->ValueExists("HiScore"));
  EXPECT_EQ(key->ReadInteger("HiScore"), std::nullopt);
  EXPECT_EQ(key->ReadInteger("HiScore"), std::nullopt);
  EXPECT_EQ(TypeOf(L"HiScore"), static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(errors.str(),
            "velmira: settings: HKEY_CURRENT_USER\\Software\\Korvan-Games\\Velmira-test-" +
                std::to_string(GetCurrentProcessId()) +
                ": value \"HiScore\" holds a string (REG_SZ), not a dword; ignored and kept\n");
}

TEST_F(RegistryStoreTest, RaisingNeverLowersWhatAnotherCopyStored) {
  std::ostringstream otherErrors;
  RegistrySettingsStore other{subKey, otherErrors};
  auto mine = store.OpenKey(true);
  auto theirs = other.OpenKey(true);
  // Both started with nothing stored; the other copy stores 2, this one then ends a game of 1.
  EXPECT_EQ(theirs->RaiseInteger("HiScore", 2), 2);
  EXPECT_EQ(mine->RaiseInteger("HiScore", 1), 2);
  EXPECT_EQ(store.OpenKey(false)->ReadInteger("HiScore"), 2);
  EXPECT_EQ(mine->RaiseInteger("HiScore", 3), 3);
  EXPECT_EQ(other.OpenKey(false)->ReadInteger("HiScore"), 3);
  PutString(L"HiScore", L"text");
  EXPECT_EQ(mine->RaiseInteger("HiScore", 1), 1) << "a value that is no integer counts as lower";
}

// Two copies that really run at once: without the guard, one reads, the other raises, and the
// first writes its lower value over the other's. Each copy then reads back less than it raised.
TEST_F(RegistryStoreTest, RaisingFromTwoThreadsAtOnceNeverLowersTheOthersValue) {
  constexpr int Rounds = 1000;
  // How many rounds each copy has done; a copy that stops early counts as done with all.
  std::array<std::atomic<int>, 2> done{};
  std::array<std::string, 2> lowered;
  auto raise = [&](int copyIndex) {
    std::ostringstream copyErrors;
    RegistrySettingsStore copy{subKey, copyErrors};
    auto key = copy.OpenKey(true);
    for (int round = 0; round < Rounds && lowered[copyIndex].empty(); ++round) {
      // Neither copy runs ahead of the other, so their raises overlap on a busy machine too.
      while (done[1 - copyIndex] < round) std::this_thread::yield();
      const int value = 2 * round + copyIndex;
      const auto raised = key->RaiseInteger("HiScore", value);
      const auto stored = key->ReadInteger("HiScore");
      if (!raised || *raised < value || !stored || *stored < value)
        lowered[copyIndex] = "raised to " + std::to_string(value) + ", then read " +
                             (stored ? std::to_string(*stored) : "nothing");
      ++done[copyIndex];
    }
    done[copyIndex] = Rounds;
  };
  std::thread first(raise, 0);
  std::thread second(raise, 1);
  first.join();
  second.join();
  EXPECT_EQ(lowered[0], "");
  EXPECT_EQ(lowered[1], "");
  EXPECT_EQ(store.OpenKey(false)->ReadInteger("HiScore"), 2 * Rounds - 1);
}

TEST_F(RegistryStoreTest, AKeyRemovedDuringTheRunTakesNoWritesAndSaysSo) {
  auto key = store.OpenKey(true);
  ASSERT_NE(key, nullptr);
  RegDeleteTreeW(HKEY_CURRENT_USER, subKey.c_str());
  EXPECT_FALSE(key->WriteInteger("Sound", 1));
  EXPECT_EQ(store.OpenKey(false), nullptr);
  EXPECT_NE(errors.str().find("value \"Sound\" not saved: the settings key was removed"),
            std::string::npos)
      << errors.str();
}

}  // namespace
}  // namespace velmira
