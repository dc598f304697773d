/*
 * Walks the line once, tracking bracket depth and strings, so that {"a":1,"b":[2,3]} gives a as 1
 * and b as [2,3]; strings keep their quotes.
 */
#pragma once

// Reads the top-level fields of one flat JSON object line as raw JSON text.

#include <map>
#include <string>

namespace velmira::test {

inline std::map<std::string, std::string> JsonFields(const std::string& line) {
  std::map<std::string, std::string> fields;
  std::size_t i = line.find('{') + 1;
  while (i < line.size() && line[i] == '"') {
    const std::size_t keyEnd = line.find('"', i + 1);
    const std::string key = line.substr(i + 1, keyEnd - i - 1);
    std::size_t j = keyEnd + 2;  // past the colon
    const std::size_t start = j;
    int depth = 0;
    bool inString = false;
    for (; j < line.size(); ++j) {
      const char c = line[j];
      if (inString) {
        // Skips the escaped character, so that an escaped quote does not end the string.
        if (c == '\\') ++j;
        else if (c == '"') inString = false;
      } else if (c == '"') {
        inString = true;
      } else if (c == '[' || c == '{') {
        ++depth;
      } else if (c == ']' || c == '}') {
        if (depth == 0) break;
        --depth;
      } else if (c == ',' && depth == 0) {
        break;
      }
    }
    fields[key] = line.substr(start, j - start);
    // The next key must follow the comma directly: a space there ends the loop.
    i = j + 1;
  }
  return fields;
}

}  // namespace velmira::test
