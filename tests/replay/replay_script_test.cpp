/*
 * Runs short scripts through RunReplay with string streams for input and output and checks the
 * exit status, the printed lines and the error text. The Replay helper gives each run fresh
 * streams and returns all three results, so that whole runs can be compared. Two tests also read
 * back a file that the script wrote, a picture and a settings store.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "replay.h"

namespace velmira {
namespace {

struct ReplayRun {
  int status;
  std::string out, err;
};

ReplayRun Replay(const std::string& script) {
  std::istringstream in(script);
  std::ostringstream out, err;
  const int status = RunReplay(in, out, err);
  return {status, out.str(), err.str()};
}

TEST(ReplayScriptTest, MalformedLinesStopWithTheirLineNumber) {
  // The number counts blank and comment lines, as the last case shows. In the seed case the line
  // is well formed but comes too late, after the first command.
  const struct {
    const char* script;
    const char* message;
  } cases[] = {
      {"key F2\nwobble\n", "line 2"},
      {"key F13\n", "line 1"},
      {"tick -3\n", "line 1"},
      {"row 23 ..........\n", "line 1"},
      {"row 1 ...\n", "line 1"},
      {"row 1 ....8.....\n", "line 1"},
      {"next 0\n", "line 1"},
      {"hold sideways\n", "line 1"},
      {"key F2\nseed 3\n", "line 2"},
      {"click nowhere\n", "line 1"},
      {"focus maybe\n", "line 1"},
      {"\n# comment\nmouse 1\n", "line 3"},
  };
  for (const auto& c : cases) {
    const ReplayRun run = Replay(c.script);
    EXPECT_EQ(run.status, 2) << c.script;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

TEST(ReplayScriptTest, SameScriptGivesTheSameOutput) {
  const std::string script = "seed 77\ntick 40\nkey F2\nhold left button1\ntick 300\nkey F1\ntick 3\n";
  const ReplayRun a = Replay(script);
  const ReplayRun b = Replay(script);
  EXPECT_EQ(a.status, 0);
  EXPECT_EQ(a.out, b.out);
  // Another seed has to change the output, or the equality above would prove nothing.
  EXPECT_NE(Replay("seed 78\ntick 40\nkey F2\nhold left button1\ntick 300\nkey F1\ntick 3\n").out, a.out);
}

TEST(ReplayScriptTest, OneLinePerIntervalAndPerEvent) {
  const ReplayRun run = Replay("seed 1\ntick 5\nfocus lost\ntick 2\nfocus gained\ntick\n");
  std::istringstream lines(run.out);
  int count = 0, presents = 0;
  for (std::string line; std::getline(lines, line); ++count)
    presents += line.find("\"presents\":1") != std::string::npos;
  // Eight ticks (5, 2 and 1) and two focus lines make 10; the seed prints nothing. The 2 ticks
  // without focus print a line each but present nothing, which leaves 6.
  EXPECT_EQ(count, 10);
  EXPECT_EQ(presents, 6);  // no tick runs while the focus is elsewhere
}

TEST(ReplayScriptTest, FrameWritesABinaryPpm) {
  const std::string path = ::testing::TempDir() + "velmira_frame.ppm";
  const ReplayRun run = Replay("tick\nframe " + path + "\n");
  ASSERT_EQ(run.status, 0) << run.err;
  std::ifstream file(path, std::ios::binary);
  std::string magic, size, depth;
  std::getline(file, magic);
  std::getline(file, size);
  std::getline(file, depth);
  EXPECT_EQ(magic, "P6");
  EXPECT_EQ(size, "800 600");
  EXPECT_EQ(depth, "255");
  // The last getline took the newline after 255, so the rest is pixel data: 800 x 600 x 3 =
  // 1440000 bytes, read in binary mode to keep each byte as it is.
  const std::string pixels((std::istreambuf_iterator<char>(file)), {});
  EXPECT_EQ(pixels.size(), 800u * 600u * 3u);
  std::remove(path.c_str());
}

#ifdef _WIN32
// Windows keeps the settings in the registry; a settings folder is refused, not ignored.
TEST(ReplayScriptTest, ASettingsFolderIsRefusedOnWindows) {
  const ReplayRun run = Replay("store settings\ntick\n");
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.err.find("not available on Windows"), std::string::npos) << run.err;
}
#else
TEST(ReplayScriptTest, ARealStoreKeepsTheBestScoreBetweenRuns) {
  char folderTemplate[] = "/tmp/velmira-replay-XXXXXX";
  // mkdtemp puts the name it made into folderTemplate, which is why that is a writable array.
  const std::string folder = mkdtemp(folderTemplate);
  const std::string store = "store " + folder + "/settings\n";
  // A row removed, then no room for the next piece: the game ends with 1.
  const std::string game = store +
      "key F2\nnext 1\nrow 1 1111.11111\nrow 22 ...3......\ntick\nnext 2\n"
      "hold button1\ntick\nhold\ntick 25\nclick exit\n";
  const ReplayRun first = Replay(game);
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_NE(first.out.find("\"stored\":[\"HiScore\"]"), std::string::npos);

  const ReplayRun second = Replay(store + "tick\n");
  // The comma ends the number, so that 10 or 12 would not pass for 1.
  EXPECT_NE(second.out.find("\"hiscore\":1,"), std::string::npos) << second.out;
  std::ifstream file(folder + "/settings/settings.reg");
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_NE(text.str().find("\"HiScore\"=dword:00000001"), std::string::npos) << text.str();
  std::filesystem::remove_all(folder);
}
#endif

}  // namespace
}  // namespace velmira
