// Whole frames of the replay driver against reference pictures, byte for byte. To make new
// references on purpose, run tests/draw/rewrite-goldens (it sets VELMIRA_REWRITE_GOLDENS).
// The references hold the default rights notice and web address of the build settings.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "golden_image.h"
#include "replay.h"

namespace velmira {
namespace {

namespace fs = std::filesystem;
using test::RgbImage;

// GOLDEN_DIR comes from the build and holds the .replay scripts and the .png references.
const fs::path GoldenDir = GOLDEN_DIR;

// Puts the output directory in place of each @OUT@ mark, so the stored scripts need no fixed path.
std::string ScriptFor(const std::string& name, const fs::path& out) {
  std::ifstream file(GoldenDir / (name + ".replay"));
  std::stringstream text;
  text << file.rdbuf();
  std::string script = text.str();
  for (auto at = script.find("@OUT@"); at != std::string::npos; at = script.find("@OUT@"))
    script.replace(at, 5, out.string());
  return script;
}

// Where the first differing pixel is, and how many differ.
std::string Difference(const RgbImage& actual, const RgbImage& expected) {
  // Sizes are settled first because the loop below uses one offset for both images.
  if (actual.width != expected.width || actual.height != expected.height)
    return "size " + std::to_string(actual.width) + "x" + std::to_string(actual.height);
  int differing = 0;
  std::string first;
  for (std::size_t i = 0; i < actual.rgb.size(); i += 3) {
    if (std::equal(&actual.rgb[i], &actual.rgb[i] + 3, &expected.rgb[i])) continue;
    if (differing++ == 0) {
      // Three bytes make a pixel: at width 400, offset 2415 is pixel 805, which is (5, 2).
      const auto pixel = static_cast<int>(i / 3);
      first = " first at (" + std::to_string(pixel % actual.width) + ", " +
              std::to_string(pixel / actual.width) + ")";
    }
  }
  return std::to_string(differing) + " pixels differ," + first;
}

// The parameter is the base name shared by the script, the frame and the reference.
class GoldenFrame : public ::testing::TestWithParam<const char*> {};

TEST_P(GoldenFrame, MatchesItsReference) {
  const std::string name = GetParam();
  const fs::path out = fs::path(::testing::TempDir()) / ("velmira-golden-" + name);
  fs::create_directories(out);
  std::istringstream script(ScriptFor(name, out));
  std::ostringstream states, errors;
  // The replay writes the frame as it runs, so it must succeed before the PPM is read; its error
  // text becomes the failure message.
  ASSERT_EQ(RunReplay(script, states, errors), 0) << errors.str();
  const auto actual = test::ReadPpm(out / (name + ".ppm"));
  ASSERT_TRUE(actual) << "no frame written";

  const fs::path reference = GoldenDir / (name + ".png");
  // A rewriting run stores its own frame and skips before the comparison, so it is not reported as
  // a match.
  if (std::getenv("VELMIRA_REWRITE_GOLDENS")) {
    ASSERT_TRUE(test::WritePng(reference, *actual));
    GTEST_SKIP() << "rewrote " << reference;
  }
  const auto expected = test::ReadPng(reference);
  ASSERT_TRUE(expected) << "no reference " << reference;
  if (*actual != *expected) {
    // The frame is saved as a PNG beside the PPM so that it can be viewed next to the reference.
    test::WritePng(out / (name + "-actual.png"), *actual);
    FAIL() << name << ": " << Difference(*actual, *expected) << "; this run's frame is "
           << (out / (name + "-actual.png"));
  }
}

// A new screen needs its name here, a script that writes a .ppm of that name, and a reference,
// which a rewriting run can create. The names also become test names, so they keep to letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Screens, GoldenFrame,
                         ::testing::Values("empty_well", "fading_row", "game_over", "level_done",
                                           "title", "help", "toolbar_hover"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace velmira
