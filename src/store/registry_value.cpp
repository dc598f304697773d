/*
 * Converts between the text of a value's data and a 32-bit integer. ReadDword separates data of
 * another type, which it describes through TypeOf, from a dword whose digits are bad; what
 * DwordData writes, ReadDword turns back into the same number.
 */
#include "store/registry_value.h"

#include <cstdio>

#include "store/registry_chars.h"

namespace velmira {

namespace {

std::string TypeOf(std::string_view data) {
  if (data.starts_with('"')) return "a string";
  if (data == "-") return "a deletion mark";
  if (StartsWithNoCase(data, "hex(")) return "typed hex data";
  if (StartsWithNoCase(data, "hex:")) return "binary data";
  return "data of an unknown type";
}

}  // namespace

DwordReading ReadDword(std::string_view data) {
  data = TrimRight(data);
  constexpr std::string_view prefix = "dword:";
  if (!StartsWithNoCase(data, prefix)) {
    return {DwordReading::Outcome::OtherType, 0, TypeOf(data)};
  }
  std::string_view digits = data.substr(prefix.size());
  // Fewer than eight digits are accepted, so "dword:1f" is 31; a ninth would shift the top bits
  // out of the 32-bit total.
  if (digits.empty() || digits.size() > 8) return {DwordReading::Outcome::BadNumber, 0, {}};
  std::uint32_t bits = 0;
  for (char c : digits) {
    int digit = HexDigit(c);
    if (digit < 0) return {DwordReading::Outcome::BadNumber, 0, {}};
    bits = bits << 4 | static_cast<std::uint32_t>(digit);
  }
  return {DwordReading::Outcome::Integer, static_cast<std::int32_t>(bits), {}};
}

std::string DwordData(std::int32_t value) {
  // Eight digits and the terminating zero.
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08x", static_cast<std::uint32_t>(value));
  return std::string("dword:") + digits;
}

std::string QuoteValueName(std::string_view name) {
  std::string quoted = "\"";
  for (char c : name) {
    // The name a\b becomes "a\\b", which the parser's unescaping turns back into a\b.
    if (c == '\\' || c == '"') quoted += '\\';
    quoted += c;
  }
  return quoted + '"';
}

}  // namespace velmira
