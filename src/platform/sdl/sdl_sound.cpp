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

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return lower;
}

// The samples of a WAV file in the device's format; empty when the file cannot be used.
std::vector<std::int16_t> Decode(std::span<const std::uint8_t> wav, const SDL_AudioSpec& device) {
  if (wav.empty()) return {};
  SDL_AudioSpec spec;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  SDL_RWops* source = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
  if (!SDL_LoadWAV_RW(source, 1, &spec, &buffer, &length)) return {};
  std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owned(buffer, &SDL_FreeWAV);

  SDL_AudioCVT convert;
  if (SDL_BuildAudioCVT(&convert, spec.format, spec.channels, spec.freq, device.format,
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
  if (!Open()) {
    libraries.Discard();
    std::cerr << "velmira: no sound: " << SDL_GetError() << '\n';
    return;
  }
  libraries.PassOn();  // the device starts paused and plays once the window has the focus
}

bool SdlSound::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{};
  want.freq = CueRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;  // about 23 ms, so a cue sounds with its frame
  want.callback = &SdlSound::Callback;
  want.userdata = this;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &spec_, 0);
  if (device_ != 0) return true;
  const std::string reason = SDL_GetError();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  SDL_SetError("%s", reason.c_str());
  return false;
}

SdlSound::~SdlSound() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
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
  if (device_ == 0) return;
  SDL_LockAudioDevice(device_);
  // A cue cut short by the focus going elsewhere would be unheard anyway.
  if (!audible) mixer_.StopAll();
  SDL_UnlockAudioDevice(device_);
  SDL_PauseAudioDevice(device_, audible ? 0 : 1);
}

void SdlSound::Play(std::string_view cueName) {
  if (device_ == 0) return;
  const std::vector<std::int16_t>& samples = Cue(cueName);
  if (samples.empty()) return;
  SDL_LockAudioDevice(device_);
  mixer_.Start(samples);
  SDL_UnlockAudioDevice(device_);
}

}  // namespace velmira
