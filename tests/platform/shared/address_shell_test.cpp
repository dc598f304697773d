/*
 * Checks that opening the game page passes the configured address on exactly once, and that a
 * shell without an address opens nothing. The subclass overrides Open to record addresses, so no
 * browser is started.
 */
#include "platform/shared/address_shell.h"

#include <gtest/gtest.h>

#include <vector>

namespace velmira {
namespace {

class RecordingShell final : public AddressShell {
 public:
  using AddressShell::AddressShell;
  std::vector<std::string> opened;

 private:
  void Open(const std::string& url) override { opened.push_back(url); }
};

TEST(AddressShell, OpensTheGamesOwnAddressAndNothingWithoutOne) {
  RecordingShell shell("https://www.example.test/game");
  shell.OpenGamePage();
  EXPECT_EQ(shell.opened, std::vector<std::string>{"https://www.example.test/game"});

  RecordingShell unset("");
  unset.OpenGamePage();
  EXPECT_TRUE(unset.opened.empty());
}

}  // namespace
}  // namespace velmira
