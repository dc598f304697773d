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

TEST(AddressShell, OpensTheGamesOwnAddressAndNothingElse) {
  RecordingShell shell("https://www.example.test/game");
  for (const char* other : {"https://www.example.test/game/../other", "javascript:alert(1)",
                            "file:///etc/passwd", "calc.exe", "https://www.example.test/gam", ""})
    shell.OpenUrl(other);
  EXPECT_TRUE(shell.opened.empty());
  shell.OpenUrl("https://www.example.test/game");
  EXPECT_EQ(shell.opened, std::vector<std::string>{"https://www.example.test/game"});

  RecordingShell unset("");
  unset.OpenUrl("");
  EXPECT_TRUE(unset.opened.empty());
}

}  // namespace
}  // namespace velmira
