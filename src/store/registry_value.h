#pragma once

// The data of one value line of a REGEDIT4 export ("name"=data), read as the 32-bit integer
// the game stores.

#include <cstdint>
#include <string>
#include <string_view>

namespace velmira {

struct DwordReading {
  enum class Outcome { Integer, OtherType, BadNumber };
  Outcome outcome = Outcome::Integer;
  std::int32_t value = 0;
  std::string typeName;  // OtherType: what the data holds instead, for messages
};

// Signed values are stored as their two's-complement dword, so -20 reads back as -20.
DwordReading ReadDword(std::string_view data);
// "dword:" and eight lowercase hex digits, as the registry exports it.
std::string DwordData(std::int32_t value);

// A value name between quotes, with backslash and quote escaped.
std::string QuoteValueName(std::string_view name);

}  // namespace velmira
