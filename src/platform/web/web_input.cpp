/*
 * Tracks held keys in a map from a key's place to its virtual key and reads the gamepads afresh at
 * each poll. Key events update the map, which KeyHeld searches; Poll returns what the gate makes
 * of the pads' readings, or nothing held while the page lacks the focus.
 */
#include "platform/web/web_input.h"

#include <cstdint>
#include <optional>

#include "platform/shared/held_states.h"
#include "platform/web/browser.h"

namespace velmira {

namespace {

static_assert(WebPadValues == 4 + 2 + PadOtherAxisCount);

std::optional<DeviceReading> ReadPad(int n) {
  std::int32_t raw[WebPadValues] = {};
  // The identity built below puts the name's number above the index: index 2 with name number 7
  // gives 7 * 2^32 + 2.
  if (!velmira_web_pad(n, raw)) return std::nullopt;
  // The index alone may pass to another device between two reads; its name with it seldom.
  DeviceReading reading{static_cast<std::int64_t>(static_cast<std::uint64_t>(raw[1]) << 32 |
                                                  static_cast<std::uint32_t>(raw[0])),
                        {}};
  PadReading& pad = reading.pad;
  pad.padUp = (raw[2] & 1) != 0;
  pad.padDown = (raw[2] & 2) != 0;
  pad.padLeft = (raw[2] & 4) != 0;
  pad.padRight = (raw[2] & 8) != 0;
  pad.buttons = std::bitset<PadButtonCount>(static_cast<std::uint32_t>(raw[3]));
  pad.x = raw[4];
  pad.y = raw[5];
  for (int a = 0; a < PadOtherAxisCount; ++a) pad.otherAxes[a] = raw[6 + a];
  return reading;
}

}  // namespace

InputStates WebInput::Poll() {
  // Read without the focus too, so the gate follows every device it is shown.
  readings_.clear();
  for (int n = 0; const auto pad = ReadPad(n); ++n) readings_.push_back(*pad);
  padSeen_ = !readings_.empty();
  const InputStates padsHeld = padGate_.States(readings_);
  if (!Focused()) return {};
  return padsHeld;
}

bool WebInput::KeyHeld(VirtualKey key) const {
  // Several places can share one virtual key: with both Shift keys down, releasing one leaves
  // VK_SHIFT held.
  for (const auto& [code, held] : down_)
    if (held == key) return true;
  return false;
}

bool WebInput::KeyDown(std::string_view code, VirtualKey key) {
  if (code.empty()) return false;
  const bool repeat = down_.contains(code);
  // A repeat overwrites the stored key, so the latest one counts if the layout changed during the
  // press.
  down_.insert_or_assign(std::string(code), key);
  return repeat;
}

void WebInput::KeyUp(std::string_view code) {
  if (const auto at = down_.find(code); at != down_.end()) down_.erase(at);
}

void WebInput::FocusChanged(bool focused) {
  if (!focused) down_.clear();
}

}  // namespace velmira
