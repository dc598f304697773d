// The settings file's text: what parses, what is read from it, and that changing one value
// leaves every other byte alone.

#include "store/registry_text.h"

#include <gtest/gtest.h>

#include <climits>

#include "store/registry_value.h"

namespace velmira {
namespace {

// Feeds registry export text to the parser and compares both the values found and the text written
// back, byte for byte. Each case goes through one of two helpers, depending on whether the parse
// should succeed or fail. Most editing cases parse a text, set a dword and serialise the result,
// then often parse it again to show that what was written can be read. The last test checks the
// step after lookup, where a value's raw data text is turned into a signed integer or rejected.
constexpr std::string_view kKey = "HKEY_CURRENT_USER\\Software\\Korvan-Games\\Velmira";
// The same path as kKey, in brackets. The two must stay in step, because values placed under this
// header are looked up through kKey.
const std::string kHeader = "[HKEY_CURRENT_USER\\Software\\Korvan-Games\\Velmira]";

// A failed expectation does not stop the test, so a placeholder document is returned instead of
// dereferencing an empty optional. The checks that follow then fail as well, but nothing crashes.
RegistryText MustParse(std::string_view text) {
  std::string error;
  auto doc = RegistryText::Parse(text, error);
  EXPECT_TRUE(doc) << error << "\n" << text;
  return doc ? *doc : RegistryText::WithKey("unused");
}

std::string ParseError(std::string_view text) {
  std::string error;
  auto doc = RegistryText::Parse(text, error);
  EXPECT_FALSE(doc) << text;
  return error;
}

TEST(RegistryText, ParsesAndWritesBackEveryByte) {
  // These texts mix what a normalising writer would lose: CRLF endings, odd spacing, comments,
  // foreign keys, continued hex data, a missing final newline and bytes that are not valid UTF-8.
  const std::string texts[] = {
      "REGEDIT4\n\n" + kHeader +
          "\n\"HiScore\"=dword:0000002c\n\"Sound\"=dword:00000001\n"
          "\"WinLeft\"=dword:ffffffec\n\"WinTop\"=dword:00000064\n",
      "REGEDIT4\r\n\r\n" + kHeader + "\r\n\"HiScore\"=dword:0000002c\r\n",
      "REGEDIT4\n; kept\n[HKEY_CURRENT_USER\\Software\\Other]\n\"A\"=\"text\"\n\n" + kHeader +
          "\n  \"Blob\" = hex:01,02,\\\n    03,04\n@=\"default\"\n\"Q\\\"uote\"=hex(2):41,00\n",
      "REGEDIT4\n" + kHeader + "\n\"HiScore\"=dword:1",  // no line ending at the end
      "REGEDIT4   \n\t\n" + kHeader + "\n\"Name \\u00fc\xc3\xbc\"=\"\xe4\"\n",
  };
  for (const std::string& text : texts) EXPECT_EQ(MustParse(text).Serialise(), text);
}

TEST(RegistryText, RejectsWhatIsNotAnExport) {
  struct Case {
    std::string text;
    std::string error;
  };
  // Offsets count from zero, so the byte after "REGEDIT4\n" is byte 9. In the last case 10 bytes
  // of first line and 49 of header put the lone carriage return at byte 59. The NUL case passes
  // its length of 12, since the string would otherwise end at the first NUL.
  const Case cases[] = {
      {"", "first line is not REGEDIT4"},
      {"Windows Registry Editor Version 5.00\n", "first line is not REGEDIT4"},
      {"regedit4\n", "first line is not REGEDIT4"},
      {std::string("REGEDIT4\n\0\0\0", 12), "binary data at byte 9"},
      {"REGEDIT4\n\x1b[31m\n", "binary data at byte 9"},
      {"REGEDIT4\r\n" + kHeader + "\r\"A\"=dword:1\n", "binary data at byte 59"},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(ParseError(c.text).starts_with(c.error)) << ParseError(c.text) << " for " << c.text;
  }
}

// A line that cannot be read costs that line alone: it is written back as it was and the
// values around it are read as usual.
TEST(RegistryText, KeepsLinesItCannotReadAndReadsTheRest) {
  struct Case {
    std::string line;
    std::string problem;
  };
  // The bad line is always the fourth, after the first line, the header and Sound. In the last
  // case its continuation belongs to it, so one problem is reported, not two. "[Unclosed" does not
  // end the current key either: WinTop after it is still found under kKey.
  const Case cases[] = {
      {"# my best so far\n", "neither a key, a value nor a comment"},
      {"HiScore=1\n", "neither a key, a value nor a comment"},
      {"[Unclosed\n", "neither a key, a value nor a comment"},
      {"\"HiScore=dword:1\n", "value name without its closing quote"},
      {"\"HiScore\" dword:1\n", "no '=' after the value name"},
      {"\"HiScore\" hex:01,\\\n  02\n", "no '=' after the value name"},
  };
  for (const Case& c : cases) {
    const std::string text =
        "REGEDIT4\n" + kHeader + "\n\"Sound\"=dword:0\n" + c.line + "\"WinTop\"=dword:7\n";
    auto doc = MustParse(text);
    EXPECT_EQ(doc.Serialise(), text);
    EXPECT_EQ(doc.UnreadableLines(), std::vector<std::string>{"line 4: " + c.problem}) << c.line;
    EXPECT_EQ(doc.ValueData(kKey, "HiScore"), std::nullopt) << c.line;
    EXPECT_EQ(doc.ValueData(kKey, "Sound"), "dword:0") << c.line;
    EXPECT_EQ(doc.ValueData(kKey, "WinTop"), "dword:7") << c.line;
    // The unreadable line is not taken for the value, even where it contains the name HiScore. A
    // new line is added after the key's last value instead.
    doc.SetDword(kKey, "HiScore", 3);
    EXPECT_EQ(doc.Serialise(), "REGEDIT4\n" + kHeader + "\n\"Sound\"=dword:0\n" + c.line +
                                   "\"WinTop\"=dword:7\n\"HiScore\"=dword:00000003\n")
        << c.line;
  }

  // Outside any key, and a value cut off by the end of the file.
  const std::string text = "REGEDIT4\n\"HiScore\"=dword:1\n" + kHeader + "\n\"A\"=hex:01,\\\n";
  auto doc = MustParse(text);
  EXPECT_EQ(doc.Serialise(), text);
  EXPECT_EQ(doc.UnreadableLines(),
            (std::vector<std::string>{"line 2: value outside any key",
                                      "line 4: value data goes on past the end of the file"}));
  EXPECT_EQ(doc.ValueData(kKey, "HiScore"), std::nullopt);
  EXPECT_EQ(doc.ValueData(kKey, "A"), std::nullopt);
  // The file ends in a continuation backslash, so a line put straight after it would be read as
  // more data for A. Parsing the output again shows that the new value stands on its own.
  doc.SetDword(kKey, "HiScore", 3);
  EXPECT_EQ(MustParse(doc.Serialise()).ValueData(kKey, "HiScore"), "dword:00000003");
}

TEST(RegistryText, TakesFilesUpTo64KiB) {
  std::string text = "REGEDIT4\n" + kHeader + "\n";
  // A comment line pads the text to exactly the limit: the one byte subtracted is its newline.
  // That size still parses, and a single byte more is refused.
  text += std::string(kMaxRegistryTextBytes - text.size() - 1, ';') + "\n";
  ASSERT_EQ(text.size(), 64u * 1024);
  MustParse(text);
  EXPECT_EQ(ParseError(text + "\n"), "larger than 64 KiB");
}

TEST(RegistryText, ReadsTheLastLineOfAValueInTheKeyIgnoringCase) {
  // HiScore occurs three times, in two blocks of the key and in different case. The last one wins,
  // so the result is "x" with its quotes, as ValueData returns the raw data text and not a decoded
  // value.
  auto doc =
      MustParse("REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Other]\n\"Sound\"=dword:7\n\n" + kHeader +
                "\n\"HiScore\"=dword:1\n\"hiscore\"=dword:2\n\n"
                "[hkey_current_user\\software\\korvan-games\\velmira]\n\"HISCORE\"=\"x\"\n"
                "@=dword:9\n");
  EXPECT_EQ(doc.ValueData(kKey, "HiScore"), "\"x\"");
  EXPECT_EQ(doc.ValueData(kKey, ""), "dword:9");
  EXPECT_EQ(doc.ValueData(kKey, "Sound"), std::nullopt);
  EXPECT_EQ(doc.ValueData("HKEY_CURRENT_USER\\Software\\Other", "Sound"), "dword:7");
  EXPECT_TRUE(doc.HasKey("hkey_current_user\\SOFTWARE\\korvan-games\\velmira"));
  // A parent path does not count as a key just because a longer header begins with it.
  EXPECT_FALSE(doc.HasKey("HKEY_CURRENT_USER\\Software\\Korvan-Games"));
}

TEST(RegistryText, SettingADwordChangesOnlyItsLine) {
  struct Case {
    const char* what;
    std::string before;
    std::string name;
    std::int32_t value;
    std::string after;
  };
  // Holds a HiScore of its own under another key, so an edit that matched on the name alone would
  // change this line and fail the comparison.
  const std::string other = "[HKEY_CURRENT_USER\\Software\\Other]\n\"HiScore\"=dword:00000001\n";
  // Data is written as eight lower-case hex digits of the 32-bit pattern: 44 gives 0000002c, and
  // -20 gives ffffffec, which is 2^32 - 20. A new line goes after the key's last value, ahead of
  // the blank line that separates the next key. If the key has two blocks, the later one receives
  // it.
  const Case cases[] = {
      {"replaced in place, CRLF kept", "REGEDIT4\r\n" + kHeader + "\r\n\"HiScore\"=\"x\"\r\n;c\r\n",
       "HiScore", 44, "REGEDIT4\r\n" + kHeader + "\r\n\"HiScore\"=dword:0000002c\r\n;c\r\n"},
      {"negative as two's complement", "REGEDIT4\n" + kHeader + "\n", "WinLeft", -20,
       "REGEDIT4\n" + kHeader + "\n\"WinLeft\"=dword:ffffffec\n"},
      {"added after the key's last value, before the next key",
       "REGEDIT4\n" + kHeader + "\n\"A\"=dword:1\n\n" + other, "Sound", 0,
       "REGEDIT4\n" + kHeader + "\n\"A\"=dword:1\n\"Sound\"=dword:00000000\n\n" + other},
      {"a hex value over several lines replaced whole",
       "REGEDIT4\n" + kHeader + "\n\"WinTop\"=hex:01,\\\n  02\n\"B\"=dword:2\n", "WinTop", 100,
       "REGEDIT4\n" + kHeader + "\n\"WinTop\"=dword:00000064\n\"B\"=dword:2\n"},
      {"last line without an ending", "REGEDIT4\n" + kHeader + "\n\"A\"=dword:1", "Sound", 1,
       "REGEDIT4\n" + kHeader + "\n\"A\"=dword:1\n\"Sound\"=dword:00000001\n"},
      {"last of two blocks of the key",
       "REGEDIT4\n" + kHeader + "\n\"A\"=dword:1\n\n" + other + "\n" + kHeader + "\n", "HiScore",
       INT_MIN,
       "REGEDIT4\n" + kHeader + "\n\"A\"=dword:1\n\n" + other + "\n" + kHeader +
           "\n\"HiScore\"=dword:80000000\n"},
      {"key added when missing", "REGEDIT4\n" + other, "Sound", 1,
       "REGEDIT4\n" + other + "\n" + kHeader + "\n\"Sound\"=dword:00000001\n"},
      {"name with quote and backslash", "REGEDIT4\n" + kHeader + "\n", "a\"b\\c", 2,
       "REGEDIT4\n" + kHeader + "\n\"a\\\"b\\\\c\"=dword:00000002\n"},
  };
  for (const Case& c : cases) {
    RegistryText doc = MustParse(c.before);
    doc.SetDword(kKey, c.name, c.value);
    EXPECT_EQ(doc.Serialise(), c.after) << c.what;
    // Reading back by the plain name also covers escaping: a"b\c is stored with a backslash before
    // the quote and another before the backslash, and must still be found unescaped.
    EXPECT_EQ(MustParse(doc.Serialise()).ValueData(kKey, c.name), DwordData(c.value)) << c.what;
  }
}

TEST(RegistryText, NewKeyIsAnExportOfTheKeyAlone) {
  EXPECT_EQ(RegistryText::WithKey(kKey).Serialise(), "REGEDIT4\n\n" + kHeader + "\n");
  // The note has no line ending, so one has to be supplied before the blank line and the header.
  // The second AddKey finds the key present and changes nothing.
  RegistryText doc = MustParse("REGEDIT4\n;note");
  doc.AddKey(kKey);
  doc.AddKey(kKey);
  EXPECT_EQ(doc.Serialise(), "REGEDIT4\n;note\n\n" + kHeader + "\n");
}

TEST(RegistryValue, ReadsDwordsAndNamesOtherTypes) {
  using Outcome = DwordReading::Outcome;
  struct Case {
    std::string data;
    Outcome outcome;
    std::int32_t value;
  };
  // One to eight hex digits are accepted, in either case and with trailing space, but no sign or
  // leading space. Patterns from 80000000 upwards are negative, so ffffffec reads as -20. Nine
  // digits are refused and not cut down to 32 bits. The value stays 0 whenever the outcome is not
  // Integer.
  const Case cases[] = {
      {"dword:0000002c", Outcome::Integer, 44},
      {"dword:ffffffec", Outcome::Integer, -20},
      {"dword:7fffffff", Outcome::Integer, INT_MAX},
      {"dword:80000000", Outcome::Integer, INT_MIN},
      {"DWORD:A ", Outcome::Integer, 10},
      {"dword:", Outcome::BadNumber, 0},
      {"dword:4g", Outcome::BadNumber, 0},
      {"dword:100000000", Outcome::BadNumber, 0},
      {"dword:-1", Outcome::BadNumber, 0},
      {"dword: 1", Outcome::BadNumber, 0},
      {"\"44\"", Outcome::OtherType, 0},
      {"hex:2c,00,00,00", Outcome::OtherType, 0},
      {"hex(4):2c,00,00,00", Outcome::OtherType, 0},
      {"-", Outcome::OtherType, 0},
  };
  for (const Case& c : cases) {
    DwordReading reading = ReadDword(c.data);
    EXPECT_EQ(reading.outcome, c.outcome) << c.data;
    EXPECT_EQ(reading.value, c.value) << c.data;
  }
  // This wording ends up in the message a player sees when a setting has the wrong type.
  EXPECT_EQ(ReadDword("\"44\"").typeName, "a string");
  EXPECT_EQ(ReadDword(DwordData(-20)).value, -20);
}

}  // namespace
}  // namespace velmira
