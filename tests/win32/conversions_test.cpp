// What the Win32 layer turns into the shared forms: the cue files and joystick readings.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "assets/catalogue.h"
#include "platform/win32/win32_input.h"

// After the game's headers: windows.h defines the VK_ names they declare, as macros.
#include "platform/win32/waveout_sound.h"

namespace velmira {
namespace {

// The tests hand made-up bytes and numbers to DecodeCue and ToPadReading and compare what comes
// back with exact values. Wav builds a RIFF file in memory field by field, so a test can change
// one format field and leave the rest of the file consistent with it. The joystick tests pass raw
// axis, hat and button numbers and follow some of the readings on into PadStates and AtRest.
std::vector<std::uint8_t> Wav(std::uint16_t format, std::uint16_t channels, std::uint32_t rate,
                              std::uint16_t bits, std::vector<std::int16_t> samples,
                              bool extraChunk = false) {
  std::vector<std::uint8_t> out;
  // Writes the low bytes of v, lowest first, as RIFF wants them: 22050 is 0x5622, so put(22050, 4)
  // appends 22 56 00 00 in hex.
  auto put = [&](std::uint32_t v, int size) {
    for (int i = 0; i < size; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
  tag("RIFF");
  // The RIFF size stays 0, so the cases that expect samples also need DecodeCue to get by without
  // it.
  put(0, 4);
  tag("WAVE");
  if (extraChunk) {
    tag("LIST");
    // An odd size on purpose: chunks start at even offsets, so a reader stepping on by 3 instead
    // of 4 would look for the fmt tag one byte early.
    put(3, 4);
    put(0, 4);  // three bytes and the pad byte
  }
  tag("fmt ");
  put(16, 4);
  put(format, 2);
  put(channels, 2);
  put(rate, 4);
  put(rate * channels * bits / 8, 4);
  put(channels * bits / 8, 2);
  put(bits, 2);
  tag("data");
  put(static_cast<std::uint32_t>(samples.size() * 2), 4);
  for (std::int16_t s : samples) put(static_cast<std::uint16_t>(s), 2);
  return out;
}

TEST(DecodeCueTest, TakesOnlyTheCuesOwnFormat) {
  // Both ends of the 16-bit range and -1 are here, so a slip in sign or byte order changes the
  // result.
  const std::vector<std::int16_t> samples{0, 1, -1, 32767, -32768};
  EXPECT_EQ(DecodeCue(Wav(1, 1, 22050, 16, samples)), samples);
  EXPECT_EQ(DecodeCue(Wav(1, 1, 22050, 16, samples, true)), samples) << "chunks before fmt";
  EXPECT_TRUE(DecodeCue(Wav(1, 2, 22050, 16, samples)).empty()) << "stereo";
  EXPECT_TRUE(DecodeCue(Wav(1, 1, 44100, 16, samples)).empty()) << "another rate";
  EXPECT_TRUE(DecodeCue(Wav(3, 1, 22050, 16, samples)).empty()) << "not PCM";
  auto cut = Wav(1, 1, 22050, 16, samples);
  // Five samples make 10 data bytes; 7 are left while the chunk still claims 10. The three whole
  // samples among them must not come back.
  cut.resize(cut.size() - 3);
  EXPECT_TRUE(DecodeCue(cut).empty()) << "a data chunk longer than the file";
  for (const char* cue : {"row", "drop", "rotate", "move"})
    EXPECT_FALSE(DecodeCue(AssetCatalogue::Cue(cue)).empty()) << cue;
}

TEST(JoystickTest, ReadingsMapOntoTheSharedRangeAndTheHatOntoThePad) {
  const JoystickRange range{0, 65535, 0, 65535};
  struct Case {
    // The hat is given in hundredths of a degree clockwise from up, with 0xFFFF for centred. 13500
    // lies halfway between right and down, so both are set.
    unsigned x, y, pov, buttons;
    int wantX, wantY;
    bool up, right, down, left;
  } cases[] = {
      {0, 65535, 0xFFFF, 0, -32768, 32767, false, false, false, false},
      {32767, 32767, 0, 0, -1, -1, true, false, false, false},
      {65535, 0, 9000, 0, 32767, -32768, false, true, false, false},
      {0, 0, 13500, 0, -32768, -32768, false, true, true, false},
      {0, 0, 27000, 0, -32768, -32768, false, false, false, true},
      {0, 0, 31500, 0, -32768, -32768, true, false, false, true},
  };
  for (const Case& c : cases) {
    const PadReading pad = ToPadReading(range, c.x, c.y, c.pov, c.buttons);
    EXPECT_EQ(pad.x, c.wantX);
    EXPECT_EQ(pad.y, c.wantY);
    EXPECT_EQ(pad.padUp, c.up) << c.pov;
    EXPECT_EQ(pad.padRight, c.right) << c.pov;
    EXPECT_EQ(pad.padDown, c.down) << c.pov;
    EXPECT_EQ(pad.padLeft, c.left) << c.pov;
  }
  // 150 is the middle of 100 to 200, so neither left nor right is held; 0b101 presses the first
  // and third buttons.
  const PadReading narrow = ToPadReading({100, 200, 100, 200}, 150, 300, 0xFFFF, 0b101);
  EXPECT_EQ(PadStates(narrow)[InputButton1], true);
  EXPECT_EQ(PadStates(narrow)[InputButton1 + 1], false);
  EXPECT_EQ(PadStates(narrow)[InputButton1 + 2], true);
  EXPECT_EQ(narrow.y, 32767) << "beyond the driver's range counts as its end";
  EXPECT_FALSE(PadStates(narrow)[InputLeft] || PadStates(narrow)[InputRight]);
}

TEST(JoystickTest, TheOtherAxesMapOntoTheSharedRangeSoAPedalsRestIsSeen) {
  JoystickRange range;
  range.otherMax = {65535, 1000, 0, 0};  // Z and R; no U or V
  const PadReading pedal = ToPadReading(range, 32767, 32767, 0xFFFF, 0, {0, 1000, 900, 65535});
  EXPECT_EQ(pedal.otherAxes[0], -32768);
  EXPECT_EQ(pedal.otherAxes[1], 32767);
  EXPECT_EQ(pedal.otherAxes[2], 0) << "an axis the joystick lacks reads centred";
  EXPECT_EQ(pedal.otherAxes[3], 0);
  EXPECT_FALSE(AtRest(pedal));
  // Both axes that exist are near their middle here, 32767 of 65535 and 500 of 1000; the readings
  // of the two missing ones must not count.
  EXPECT_TRUE(AtRest(ToPadReading(range, 32767, 32767, 0xFFFF, 0, {32767, 500, 900, 65535})));
}

}  // namespace
}  // namespace velmira
