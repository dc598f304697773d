#include "platform/sdl/sdl_sound.h"

#include <algorithm>
#include <iostream>
#include <memory>

#include "assets/catalogue.h"
#include "platform/sdl/stderr_capture.h"

namespace velmira {

namespace {

// The cues' own format, so they reach the device unconverted.
constexpr int CueRate = 22050;
// Long enough that a game in progress, with a cue every step of the piece, keeps its device.
constexpr std::uint64_t RestAfterMs = 3000;

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return lower;
}

// The samples of a WAV file in the device's format; empty when the file cannot be used.
std::vector<std::int16_t> Decode(std::span<const std::uint8_t> wav, const SDL_AudioSpec& device) {
  if (wav.empty()) return {};
  SDL_AudioSpec wave;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  SDL_RWops* source = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
  if (!SDL_LoadWAV_RW(source, 1, &wave, &buffer, &length)) return {};
  std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owned(buffer, &SDL_FreeWAV);

  SDL_AudioCVT convert;
  if (SDL_BuildAudioCVT(&convert, wave.format, wave.channels, wave.freq, device.format,
                        device.channels, device.freq) < 0)
    return {};
  std::vector<Uint8> bytes(static_cast<std::size_t>(length) * convert.len_mult);
  std::copy_n(buffer, length, bytes.begin());
  convert.buf = bytes.data();
  convert.len = static_cast<int>(length);
  if (convert.needed && SDL_ConvertAudio(&convert) < 0) return {};
  const std::size_t converted = convert.needed ? convert.len_cvt : length;
  std::vector<std::int16_t> samples(converted / sizeof(std::int16_t));
  std::copy_n(bytes.data(), samples.size() * sizeof(std::int16_t),
              reinterpret_cast<Uint8*>(samples.data()));
  return samples;
}

}  // namespace

SdlSound::SdlSound() {
  StderrCapture libraries;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    libraries.Discard();
    std::cerr << "velmira: no sound: " << SDL_GetError() << '\n';
    return;
  }
  if (!Open()) {
    const std::string reason = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    libraries.Discard();
    std::cerr << "velmira: no sound: " << reason << '\n';
    return;
  }
  libraries.PassOn();  // the device starts paused and plays once the window has the focus
  usable_ = subsystem_ = true;
  quietFrom_ = SDL_GetTicks64();
}

bool SdlSound::Open() {
  SDL_AudioSpec want{};
  want.freq = CueRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;  // about 46 ms: a cue sounds within a frame of its own
  want.callback = &SdlSound::Callback;
  want.userdata = this;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &spec_, 0);
  if (device_ == 0) return false;
  SDL_PauseAudioDevice(device_, audible_ ? 0 : 1);
  return true;
}

void SdlSound::Close() {
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  mixer_.StopAll();
}

SdlSound::~SdlSound() {
  if (device_ != 0) Close();
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSound::Callback(void* self, Uint8* stream, int length) {
  auto& sound = *static_cast<SdlSound*>(self);
  std::span<std::int16_t> out(reinterpret_cast<std::int16_t*>(stream),
                              static_cast<std::size_t>(length) / sizeof(std::int16_t));
  sound.mixer_.Mix(out);
}

const std::vector<std::int16_t>& SdlSound::Cue(std::string_view cueName) {
  std::string key = Lower(cueName);
  auto found = cues_.find(key);
  if (found != cues_.end()) return found->second;
  // A cue that cannot be decoded stays silent; asking again would not change that.
  auto samples = Decode(AssetCatalogue::Cue(key), spec_);
  if (samples.empty() && !AssetCatalogue::Cue(key).empty())
    std::cerr << "velmira: the cue \"" << key << "\" cannot be played: " << SDL_GetError() << '\n';
  return cues_.emplace(std::move(key), std::move(samples)).first->second;
}

void SdlSound::SetAudible(bool audible) {
  audible_ = audible;
  if (device_ == 0) return;
  SDL_LockAudioDevice(device_);
  // A cue cut short by the focus going elsewhere would be unheard anyway.
  if (!audible) mixer_.StopAll();
  SDL_UnlockAudioDevice(device_);
  SDL_PauseAudioDevice(device_, audible ? 0 : 1);
  if (!audible) quietFrom_ = std::min(quietFrom_, SDL_GetTicks64());
}

void SdlSound::Play(std::string_view cueName) {
  if (!usable_) return;
  const std::vector<std::int16_t>& samples = Cue(cueName);
  if (samples.empty()) return;
  if (device_ == 0 && !Open()) {
    usable_ = false;
    std::cerr << "velmira: no more sound: " << SDL_GetError() << '\n';
    return;
  }
  SDL_LockAudioDevice(device_);
  mixer_.Start(samples);
  SDL_UnlockAudioDevice(device_);
  const std::uint64_t length = samples.size() * 1000 / static_cast<std::uint64_t>(spec_.freq);
  quietFrom_ = std::max(quietFrom_, SDL_GetTicks64() + length);
}

void SdlSound::Rest(std::uint64_t nowMs) {
  if (device_ != 0 && nowMs >= quietFrom_ + RestAfterMs) Close();
}

std::optional<std::uint64_t> SdlSound::RestTime() const {
  if (device_ == 0) return std::nullopt;
  return quietFrom_ + RestAfterMs;
}

}  // namespace velmira
