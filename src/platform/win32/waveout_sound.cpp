/*
 * Decodes WAV cues into 16-bit mono samples and plays them through waveOut, mixing the sounding
 * ones into a small set of buffers. Play starts a voice and fills idle buffers; the device signals
 * event_ as buffers finish, and Serve refills those while voices remain. device_ is null while
 * closed, and queued_ marks the buffers handed to the device. A failed write just sets
 * writeFailed_, which CloseWhenWritesFail acts on once the filling is over.
 */
#include "platform/win32/waveout_sound.h"

#include <algorithm>
#include <cstring>
#include <iostream>

#include "assets/catalogue.h"

namespace velmira {

namespace {

// Long enough that a game in progress, with a cue every step of the piece, keeps its device.
constexpr std::uint64_t RestAfterMs = 3000;

// Low byte first: 34 12 reads as 0x1234. The caller must have checked that the bytes are there.
std::uint32_t Little(std::span<const std::uint8_t> bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
  return value;
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return lower;
}

}  // namespace

// Walks the chunks after the 12-byte header. The format chunk has to come before the samples, and
// whatever does not fit gives an empty result.
std::vector<std::int16_t> DecodeCue(std::span<const std::uint8_t> wav) {
  if (wav.size() < 12 || std::memcmp(wav.data(), "RIFF", 4) != 0 ||
      std::memcmp(wav.data() + 8, "WAVE", 4) != 0)
    return {};
  bool formatFits = false;
  for (std::size_t at = 12; at + 8 <= wav.size();) {
    const std::uint32_t size = Little(wav, at + 4, 4);
    const std::size_t body = at + 8;
    // Compared by subtraction, which cannot go below zero here, whereas body + size could wrap in
    // a 32-bit size_t.
    if (size > wav.size() - body) return {};
    if (std::memcmp(wav.data() + at, "fmt ", 4) == 0 && size >= 16) {
      formatFits = Little(wav, body, 2) == 1 && Little(wav, body + 2, 2) == 1 &&
                   Little(wav, body + 4, 4) == CueRate && Little(wav, body + 14, 2) == 16;
    } else if (std::memcmp(wav.data() + at, "data", 4) == 0) {
      if (!formatFits) return {};
      std::vector<std::int16_t> samples(size / 2);
      for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(Little(wav, body + 2 * i, 2));
      return samples;
    }
    // Chunks are padded to an even length: one of 17 bytes with its body at 20 puts the next at
    // 38.
    at = body + size + (size & 1);
  }
  return {};
}

WaveOutSound::WaveOutSound() {
  event_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  if (!event_) {
    usable_ = false;
    return;
  }
  // A failure here leaves usable_ alone, so a later cue can try again.
  Reopen();
}

WaveOutSound::~WaveOutSound() {
  Close();
  if (event_) CloseHandle(event_);
}

bool WaveOutSound::Open() {
  WAVEFORMATEX format{};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = 1;
  format.nSamplesPerSec = CueRate;
  format.wBitsPerSample = 16;
  format.nBlockAlign = 2;
  format.nAvgBytesPerSec = CueRate * 2;
  const MMRESULT opened = waveOutOpen(&device_, WAVE_MAPPER, &format,
                                      reinterpret_cast<DWORD_PTR>(event_), 0, CALLBACK_EVENT);
  if (opened != MMSYSERR_NOERROR) {
    device_ = nullptr;
    if (!toldNoDevice_)
      std::cerr << "velmira: no sound: no wave output device (waveOutOpen " << opened
                << "); a later cue tries again\n";
    toldNoDevice_ = true;
    return false;
  }
  toldNoDevice_ = false;
  for (int i = 0; i < BufferCount; ++i) {
    headers_[i] = WAVEHDR{};
    headers_[i].lpData = reinterpret_cast<LPSTR>(buffers_[i].data());
    headers_[i].dwBufferLength = BufferSamples * sizeof(std::int16_t);
    waveOutPrepareHeader(device_, &headers_[i], sizeof(WAVEHDR));
    queued_[i] = false;
  }
  lastSound_ = clock_ ? clock_() : 0;
  return true;
}

bool WaveOutSound::Reopen() {
  const std::uint64_t now = clock_ ? clock_() : 0;
  if (now < reopenAt_) return false;
  if (Open()) return true;
  reopenAt_ = now + ReopenAfterMs;
  return false;
}

void WaveOutSound::Close() {
  mixer_.StopAll();
  if (!device_) return;
  // The order matters: the reset hands queued buffers back, and a header still queued can be
  // neither unprepared nor left behind by waveOutClose.
  waveOutReset(device_);
  for (WAVEHDR& header : headers_) waveOutUnprepareHeader(device_, &header, sizeof(WAVEHDR));
  waveOutClose(device_);
  device_ = nullptr;
  queued_.fill(false);
}

const std::vector<std::int16_t>& DecodedCues::Get(std::string_view cueName) {
  std::string key = Lower(cueName);
  auto found = cues_.find(key);
  if (found != cues_.end()) return found->second;
  // A cue that cannot be decoded stays silent; asking again would not change that.
  auto samples = DecodeCue(AssetCatalogue::Cue(key));
  // The empty result is cached too, so this is told once per cue; a name without any bytes in the
  // catalogue stays silent.
  if (samples.empty() && !AssetCatalogue::Cue(key).empty())
    std::cerr << "velmira: the cue \"" << key << "\" cannot be played: not 16-bit mono PCM at "
              << CueRate << " Hz\n";
  return cues_.emplace(std::move(key), std::move(samples)).first->second;
}

void WaveOutSound::Fill(WAVEHDR& header) {
  const auto index = static_cast<std::size_t>(&header - headers_.data());
  mixer_.Mix(buffers_[index]);
  // Cleared before the write: a finish mark left from the last round would make Refill reuse the
  // buffer while it still plays.
  header.dwFlags &= ~static_cast<DWORD>(WHDR_DONE);
  queued_[index] = waveOutWrite(device_, &header, sizeof(WAVEHDR)) == MMSYSERR_NOERROR;
  if (!queued_[index]) writeFailed_ = true;
}

void WaveOutSound::Play(std::string_view cueName) {
  if (!usable_ || !audible_) return;
  const std::vector<std::int16_t>& samples = cues_.Get(cueName);
  if (samples.empty()) return;
  if (!device_ && !Reopen()) return;
  mixer_.Start(samples);
  // Holds the latest end of any cue: 500 ms started at 10000 gives 10500, and 200 ms started at
  // 10100 leaves it there.
  if (clock_) lastSound_ = std::max(lastSound_, clock_() + samples.size() * 1000 / CueRate);
  Refill();
  // Idle buffers start at once, so the cue does not wait for one in the queue to finish.
  for (int i = 0; i < BufferCount && mixer_.Voices() > 0; ++i)
    if (!queued_[i]) Fill(headers_[i]);
  CloseWhenWritesFail();
}

// A device that takes no more buffers has gone (unplugged, say): a later cue opens the one
// that is there then, but not at once, as it may be this one again.
void WaveOutSound::CloseWhenWritesFail() {
  // Closing waits until here because Fill runs inside loops over the headers, which still need the
  // open device.
  if (!writeFailed_) return;
  writeFailed_ = false;
  Close();
  reopenAt_ = (clock_ ? clock_() : 0) + ReopenAfterMs;
}

void WaveOutSound::Refill() {
  if (!device_) return;
  // Index order need not be the order of finishing, since Fill mixes the next samples at the
  // moment it queues them. With no voice left, a finished buffer stays idle.
  for (int i = 0; i < BufferCount; ++i) {
    if (!queued_[i] || !(headers_[i].dwFlags & WHDR_DONE)) continue;
    queued_[i] = false;
    if (mixer_.Voices() > 0) Fill(headers_[i]);
  }
}

void WaveOutSound::SetAudible(bool audible) {
  audible_ = audible;
  // A cue cut short by the focus going elsewhere would be unheard anyway.
  if (!audible && device_) {
    mixer_.StopAll();
    waveOutReset(device_);
    // The reset returned the buffers, so the next Play must find them idle.
    queued_.fill(false);
  }
}

void WaveOutSound::Serve(std::uint64_t nowMs) {
  Refill();
  CloseWhenWritesFail();
  if (device_ && nowMs >= lastSound_ + RestAfterMs) Close();
}

std::optional<std::uint64_t> WaveOutSound::ServeTime() const {
  if (!device_) return std::nullopt;
  // Names just the closing time, such as 13500 for a cue that ended at 10500; finished buffers are
  // announced by event_.
  return lastSound_ + RestAfterMs;
}

}  // namespace velmira
