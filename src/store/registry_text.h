#pragma once

// A REGEDIT4 export held line by line. Rewriting it keeps every line it does not change
// byte for byte (comments, other keys, values of other types, unknown names, CRLF endings),
// so a player's hand edits and values written by other programs survive.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmira {

// Larger files are not settings we wrote; reading them whole would only invite trouble.
inline constexpr std::size_t kMaxRegistryTextBytes = 64 * 1024;

class RegistryText {
 public:
  // Nothing, with the reason in error, when the text is not a REGEDIT4 export at all. Single
  // lines that cannot be read are kept as they are, count for nothing, and are listed in
  // UnreadableLines.
  static std::optional<RegistryText> Parse(std::string_view text, std::string& error);
  // Each as "line N: why", in the order of the file as it was parsed.
  const std::vector<std::string>& UnreadableLines() const { return unreadable_; }
  // An export holding only the key, without values.
  static RegistryText WithKey(std::string_view keyPath);

  std::string Serialise() const;

  bool HasKey(std::string_view keyPath) const;
  // Adds the key at the end; does nothing when it is there.
  void AddKey(std::string_view keyPath);

  // The text after "name"= of the value's last line in the key, as the registry would import
  // it; nothing when the key has no such value.
  std::optional<std::string> ValueData(std::string_view keyPath, std::string_view name) const;
  // Writes the value as a dword in place of its last line, or after the key's last value
  // (adding the key when it is missing).
  void SetDword(std::string_view keyPath, std::string_view name, std::int32_t value);

 private:
  struct Line {
    enum class Kind { Other, Header, Value };
    Kind kind = Kind::Other;
    std::string text;  // as in the file, with its line ending; a value's continuation lines too
    std::string key;   // Header: the path between the brackets
    std::string name;  // Value: unquoted ("" for the default value @)
    std::string data;  // Value: everything after '='
  };

  RegistryText() = default;
  std::optional<std::size_t> FindValue(std::string_view keyPath, std::string_view name) const;
  std::size_t EndOfKey(std::string_view keyPath) const;
  void EndLine(std::size_t index);

  std::vector<Line> lines_;
  std::string newline_ = "\n";
  std::vector<std::string> unreadable_;
};

}  // namespace velmira
