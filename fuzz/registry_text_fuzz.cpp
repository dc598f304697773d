// Feeds arbitrary bytes to the settings file parser. Beyond not crashing, a file that parses
// must come back byte for byte, and setting a value must give a file that parses again, holds
// the new value and leaves every other value as it was.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "store/registry_text.h"
#include "store/registry_value.h"

namespace {

constexpr std::string_view kKey = "HKEY_CURRENT_USER\\Software\\Korvan-Games\\Velmira";
constexpr std::string_view kNames[] = {"HiScore", "Sound", "WinLeft", "WinTop", "", "x\"\\y"};

void Require(bool condition) {
  if (!condition) std::abort();
}

void CheckSet(const velmira::RegistryText& original, std::string_view name, std::int32_t value) {
  velmira::RegistryText changed = original;
  changed.SetDword(kKey, name, value);
  std::string text = changed.Serialise();
  if (text.size() > velmira::kMaxRegistryTextBytes) return;
  std::string error;
  auto reparsed = velmira::RegistryText::Parse(text, error);
  Require(reparsed.has_value());
  auto data = reparsed->ValueData(kKey, name);
  Require(data.has_value());
  auto reading = velmira::ReadDword(*data);
  Require(reading.outcome == velmira::DwordReading::Outcome::Integer && reading.value == value);
  for (std::string_view other : kNames) {
    if (other == name) continue;
    Require(reparsed->ValueData(kKey, other) == original.ValueData(kKey, other));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(bytes), size);
  std::string error;
  auto doc = velmira::RegistryText::Parse(input, error);
  if (!doc) {
    Require(!error.empty());
    return 0;
  }
  Require(doc->Serialise() == input);
  for (std::string_view name : kNames) {
    if (auto data = doc->ValueData(kKey, name)) velmira::ReadDword(*data);
  }
  std::int32_t value =
      size >= 4
          ? static_cast<std::int32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | bytes[3] << 24)
          : -20;
  CheckSet(*doc, "HiScore", value);
  CheckSet(*doc, "x\"\\y", value);
  return 0;
}
