/*
 * Parse turns the text into Line records whose text fields, joined in order, are the input again
 * byte for byte; Serialise does just that joining. A value and its continuation lines share one
 * record, so record indexes are not file line numbers. Lookups of values walk the records from the
 * top and let each header switch the current key on or off. SetDword swaps or inserts a single
 * record, first adding the key and a missing line ending where needed.
 */
#include "store/registry_text.h"

#include "store/registry_chars.h"
#include "store/registry_value.h"

namespace velmira {

namespace {

constexpr std::string_view kSignature = "REGEDIT4";

// A text file holds no control bytes besides tab and line endings; anything else means the
// file is not the export we wrote or a player edited.
std::optional<std::size_t> FindBinaryByte(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c == '\t' || c == '\n') continue;
    // A carriage return passes only as half of a CRLF pair. Bytes from 0x80 up pass too, since the
    // unsigned cast keeps them from comparing below 0x20.
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (c < 0x20 || c == 0x7f) return i;
  }
  return std::nullopt;
}

// The pieces are views into text and keep their '\n', so nothing is lost: "a\nb" gives "a\n" and
// "b". A final '\n' makes no extra empty line, and empty text gives no lines at all.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    end = end == std::string_view::npos ? text.size() : end + 1;
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end);
  }
  return lines;
}

std::string_view LineEnding(std::string_view line) {
  if (line.ends_with("\r\n")) return line.substr(line.size() - 2);
  if (line.ends_with('\n')) return line.substr(line.size() - 1);
  return {};
}

std::string_view Content(std::string_view line) {
  return line.substr(0, line.size() - LineEnding(line).size());
}

// The quoted name at the start of a value line and the rest after its closing quote.
std::optional<std::string> TakeQuotedName(std::string_view& rest) {
  // The scan starts at 1 because the caller has already seen the opening quote. A backslash makes
  // the next character literal, so a\"b inside the quotes yields a"b. Only success moves rest;
  // without a closing quote it stays as it was.
  std::string name;
  for (std::size_t i = 1; i < rest.size(); ++i) {
    char c = rest[i];
    if (c == '"') {
      rest.remove_prefix(i + 1);
      return name;
    }
    if (c == '\\' && i + 1 < rest.size()) c = rest[++i];
    name += c;
  }
  return std::nullopt;
}

std::string LinePrefix(std::size_t number) {
  return "line " + std::to_string(number) + ": ";
}

}  // namespace

std::optional<RegistryText> RegistryText::Parse(std::string_view text, std::string& error) {
  if (text.size() > kMaxRegistryTextBytes) {
    error = "larger than " + std::to_string(kMaxRegistryTextBytes / 1024) + " KiB";
    return std::nullopt;
  }
  if (auto at = FindBinaryByte(text)) {
    error = "binary data at byte " + std::to_string(*at);
    return std::nullopt;
  }
  auto physical = SplitLines(text);
  if (physical.empty() || TrimRight(Content(physical[0])) != kSignature) {
    error = "first line is not REGEDIT4";
    return std::nullopt;
  }

  RegistryText doc;
  if (LineEnding(physical[0]) == "\r\n") doc.newline_ = "\r\n";
  bool inKey = false;
  for (std::size_t i = 0; i < physical.size(); ++i) {
    // Taking in continuation lines moves i forward, so the starting index is kept for messages to
    // name the line where the value begins.
    const std::size_t first = i;
    Line line;
    line.text = physical[i];
    // A line not understood costs only itself: it is kept as it is and stands for nothing.
    auto unreadable = [&](std::string why) {
      doc.unreadable_.push_back(LinePrefix(first + 1) + std::move(why));
      line.kind = Line::Kind::Other;
    };
    std::string_view content = TrimRight(TrimLeft(Content(physical[i])));
    // The signature line becomes an ordinary Other record, which is how Serialise writes it back
    // without special handling.
    if (i == 0 || content.empty() || content.starts_with(';')) {
      line.kind = Line::Kind::Other;
    } else if (content.starts_with('[') && content.ends_with(']')) {
      line.kind = Line::Kind::Header;
      line.key = content.substr(1, content.size() - 2);
      inKey = true;
    } else if (content.starts_with('"') || content.starts_with('@')) {
      std::string_view rest = content;
      bool named = true;
      if (content.starts_with('@')) {
        rest.remove_prefix(1);
      } else if (auto name = TakeQuotedName(rest)) {
        line.name = std::move(*name);
      } else {
        named = false;
      }
      rest = TrimLeft(rest);
      // Long hex data goes on over lines ending in a backslash; they belong to this line
      // whether it can be read or not.
      bool cut = false;
      // The test looks at the line i has just reached, so the loop runs on while each new line
      // also ends in a backslash. Text keeps the raw lines for writing back; data gets them
      // without line endings but with their backslashes and leading blanks.
      while (TrimRight(Content(physical[i])).ends_with('\\')) {
        if (i + 1 == physical.size()) {
          cut = true;
          break;
        }
        line.text += physical[++i];
        line.data += Content(physical[i]);
      }
      // These checks come after the continuation lines are taken in; reporting earlier would leave
      // those lines to be parsed, and reported, on their own.
      if (!inKey) {
        unreadable("value outside any key");
      } else if (!named) {
        unreadable("value name without its closing quote");
      } else if (!rest.starts_with('=')) {
        unreadable("no '=' after the value name");
      } else if (cut) {
        unreadable("value data goes on past the end of the file");
      } else {
        line.kind = Line::Kind::Value;
        // The continuation text is already in line.data, so the first line's part has to go in
        // front of it.
        line.data = std::string(TrimLeft(rest.substr(1))) + line.data;
      }
    } else {
      unreadable("neither a key, a value nor a comment");
    }
    doc.lines_.push_back(std::move(line));
  }
  return doc;
}

// With the default "\n" ending the result is the signature, a blank line and the bracketed key.
RegistryText RegistryText::WithKey(std::string_view keyPath) {
  RegistryText doc;
  doc.lines_.push_back({Line::Kind::Other, std::string(kSignature) + "\n", {}, {}, {}});
  doc.AddKey(keyPath);
  return doc;
}

std::string RegistryText::Serialise() const {
  std::string text;
  for (const Line& line : lines_) text += line.text;
  return text;
}

bool RegistryText::HasKey(std::string_view keyPath) const {
  for (const Line& line : lines_) {
    if (line.kind == Line::Kind::Header && EqualNoCase(line.key, keyPath)) return true;
  }
  return false;
}

void RegistryText::AddKey(std::string_view keyPath) {
  if (HasKey(keyPath)) return;
  if (!lines_.empty()) {
    // An unfinished last line is ended first, or the header would be glued to it. The blank
    // separator is left out when the last line is already blank.
    EndLine(lines_.size() - 1);
    if (!TrimLeft(Content(lines_.back().text)).empty()) {
      lines_.push_back({Line::Kind::Other, newline_, {}, {}, {}});
    }
  }
  std::string header = "[" + std::string(keyPath) + "]";
  lines_.push_back({Line::Kind::Header, header + newline_, std::string(keyPath), {}, {}});
}

// The registry lets a later line of the same value win, so the last one is the value.
std::optional<std::size_t> RegistryText::FindValue(std::string_view keyPath,
                                                   std::string_view name) const {
  std::optional<std::size_t> found;
  bool inKey = false;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const Line& line = lines_[i];
    // A key may appear in several blocks; each one counts, and a header of another key closes the
    // block.
    if (line.kind == Line::Kind::Header) inKey = EqualNoCase(line.key, keyPath);
    if (inKey && line.kind == Line::Kind::Value && EqualNoCase(line.name, name)) found = i;
  }
  return found;
}

std::optional<std::string> RegistryText::ValueData(std::string_view keyPath,
                                                   std::string_view name) const {
  if (auto index = FindValue(keyPath, name)) return lines_[*index].data;
  return std::nullopt;
}

// Where a new value of the key goes: after the last value (or the header) of its last block.
std::size_t RegistryText::EndOfKey(std::string_view keyPath) const {
  // Stays 0 when the key is missing, so callers add the key first. Comments, blanks and unreadable
  // lines do not move the end: with the header at 2, a value at 3 and a comment at 4, the result
  // is 4 and the new value goes before the comment.
  std::size_t end = 0;
  bool inKey = false;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].kind == Line::Kind::Header) inKey = EqualNoCase(lines_[i].key, keyPath);
    if (inKey && lines_[i].kind != Line::Kind::Other) end = i + 1;
  }
  return end;
}

void RegistryText::EndLine(std::size_t index) {
  if (LineEnding(lines_[index].text).empty()) lines_[index].text += newline_;
}

void RegistryText::SetDword(std::string_view keyPath, std::string_view name, std::int32_t value) {
  Line line{Line::Kind::Value, {}, {}, std::string(name), DwordData(value)};
  line.text = QuoteValueName(name) + "=" + line.data;
  if (auto index = FindValue(keyPath, name)) {
    // The new line takes over the old one's ending, even an absent one at the end of the file.
    // Continuation lines of the old value go with its record, and the name is now spelled as the
    // caller gave it.
    line.text += LineEnding(lines_[*index].text);
    lines_[*index] = std::move(line);
    return;
  }
  AddKey(keyPath);
  // Asked only after AddKey, which may append records and guarantees a header, so at is at least 1
  // and at - 1 is a valid index. That record may be the file's last without a line ending, hence
  // EndLine.
  std::size_t at = EndOfKey(keyPath);
  EndLine(at - 1);
  line.text += newline_;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
}

}  // namespace velmira
