// Every fixture under fixtures/ is a replay script with its expected state after chosen
// lines: `#> key=value ...` compares the fields of the last line printed before it
// (values as raw JSON; `rowN` is board row N). `#> exit=N` gives the run's exit status.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "json_fields.h"
#include "replay.h"

namespace velmira::test {
namespace {

namespace fs = std::filesystem;

struct Expectation {
  int lineNumber;
  std::size_t outputLines;  // lines printed by the script up to here
  std::string key;
  std::string value;
};

bool IsPresetLine(const std::string& verb) {
  return verb == "seed" || verb == "hiscore" || verb == "sound" || verb == "store";
}

// Works out, without running the script, how many lines it will have printed at each expectation:
// a command counts as one and tick N as N. With seed 1, tick 5 and key F2 above it, an expectation
// gets outputLines 6, the seed being a preset that prints nothing. exitStatus is left alone unless
// the script has an exit pair.
std::vector<Expectation> ReadExpectations(const std::string& script, int& exitStatus) {
  std::vector<Expectation> result;
  std::istringstream in(script);
  std::size_t printed = 0;
  bool started = false;
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    std::istringstream words(line);
    std::string verb;
    if (!(words >> verb)) continue;
    if (verb == "#>") {
      for (std::string pair; words >> pair;) {
        const auto eq = pair.find('=');
        if (pair.substr(0, eq) == "exit") {
          exitStatus = std::stoi(pair.substr(eq + 1));
          continue;
        }
        result.push_back({number, printed, pair.substr(0, eq), pair.substr(eq + 1)});
      }
      continue;
    }
    // Presets print nothing only ahead of the first command; after it they count as a line like
    // the rest. The #> lines were taken above, since they begin with # too.
    if (verb[0] == '#' || (!started && IsPresetLine(verb))) continue;
    started = true;
    // Stays 1 for a bare tick, as reading at the end of the line leaves count untouched.
    long count = 1;
    if (verb == "tick" && (words >> count)) {
    }
    printed += static_cast<std::size_t>(count);
  }
  return result;
}

std::string FieldValue(const std::map<std::string, std::string>& fields, const std::string& key) {
  // Each row takes 13 characters: two quotes, 10 cells and a comma. After the opening bracket row
  // 22 starts at 1, row 21 at 14 and row 1 at 274.
  if (key.rfind("row", 0) == 0 && key.size() > 3 && isdigit(key[3])) {
    const int row = std::stoi(key.substr(3));
    const std::string& board = fields.at("board");
    // 22 quoted rows of 10 cells, row 22 first.
    return board.substr(1 + static_cast<std::size_t>(22 - row) * 13, 12);
  }
  auto it = fields.find(key);
  return it == fields.end() ? "<missing>" : it->second;
}

class ReplayFixture : public ::testing::TestWithParam<fs::path> {};

TEST_P(ReplayFixture, MatchesExpectedState) {
  std::ifstream file(GetParam());
  std::stringstream script;
  script << file.rdbuf();
  int expectedExit = 0;
  const auto expectations = ReadExpectations(script.str(), expectedExit);
  ASSERT_FALSE(expectations.empty() && expectedExit == 0) << "a fixture without expectations";

  std::istringstream in(script.str());
  std::ostringstream out, err;
  EXPECT_EQ(RunReplay(in, out, err), expectedExit) << err.str();

  std::vector<std::string> lines;
  std::istringstream printed(out.str());
  for (std::string line; std::getline(printed, line);) lines.push_back(line);

  for (const Expectation& e : expectations) {
    // Both bounds guard the index below, where 0 - 1 would wrap to a huge number.
    ASSERT_GT(e.outputLines, 0u) << "line " << e.lineNumber << ": nothing printed yet";
    ASSERT_LE(e.outputLines, lines.size()) << "line " << e.lineNumber << ": run ended early";
    const auto fields = JsonFields(lines[e.outputLines - 1]);
    EXPECT_EQ(FieldValue(fields, e.key), e.value)
        << GetParam().filename().string() << " line " << e.lineNumber << ", " << e.key;
  }
}

std::vector<fs::path> Fixtures() {
  std::vector<fs::path> paths;
  for (const auto& entry : fs::directory_iterator(FIXTURE_DIR))
    if (entry.path().extension() == ".replay") paths.push_back(entry.path());
  // Directory order is unspecified, and sorting keeps the order of the tests stable.
  std::sort(paths.begin(), paths.end());
  return paths;
}

// The file stem becomes the test name, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Fixtures, ReplayFixture, ::testing::ValuesIn(Fixtures()),
                         [](const auto& info) { return info.param.stem().string(); });

}  // namespace
}  // namespace velmira::test
