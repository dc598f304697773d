#include "platform/win32/wasapi_sound.h"

#include <audioclient.h>
#include <mmdeviceapi.h>

#include <algorithm>
#include <iostream>
#include <span>

namespace velmira {

namespace {

// Long enough that a game in progress, with a cue every step of the piece, keeps its stream.
constexpr std::uint64_t RestAfterMs = 3000;
// The stream is topped up in steps of 23 ms and holds at most four of them ahead, as the
// waveOut path's four buffers: a cue that starts while none sounds goes out at once, and a
// loop that wakes late does not starve one that sounds.
constexpr std::uint32_t StepFrames = 512;
constexpr std::uint32_t AheadFrames = 4 * StepFrames;
constexpr std::uint64_t StepMs = StepFrames * 1000 / CueRate;
// The stream's buffer in 100 ns units: room for what is held ahead, with some to spare.
constexpr REFERENCE_TIME BufferDuration = 2'000'000;

template <typename T>
void Release(T*& object) {
  if (object) object->Release();
  object = nullptr;
}

}  // namespace

WasapiSound::WasapiSound(std::uint64_t (*clock)()) : clock_(clock) {
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  comStarted_ = SUCCEEDED(com);
  if (FAILED(CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_ALL,
                              __uuidof(IMMDeviceEnumerator),
                              reinterpret_cast<void**>(&devices_)))) {
    devices_ = nullptr;
    return;
  }
  usable_ = Open();
}

WasapiSound::WasapiSound(std::uint64_t (*clock)(), IMMDeviceEnumerator* devices)
    : clock_(clock), devices_(devices) {
  devices_->AddRef();
  usable_ = Open();
}

WasapiSound::~WasapiSound() {
  Close();
  Release(devices_);
  if (comStarted_) CoUninitialize();
}

bool WasapiSound::Open() {
  // The default output as it is now: the one of the last stream may have gone.
  IMMDevice* device = nullptr;
  if (FAILED(devices_->GetDefaultAudioEndpoint(eRender, eConsole, &device))) return false;
  const HRESULT activated = device->Activate(__uuidof(IAudioClient), CLSCTX_ALL, nullptr,
                                             reinterpret_cast<void**>(&client_));
  device->Release();
  if (FAILED(activated)) {
    client_ = nullptr;
    return false;
  }
  WAVEFORMATEX format{};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = 1;
  format.nSamplesPerSec = CueRate;
  format.wBitsPerSample = 16;
  format.nBlockAlign = 2;
  format.nAvgBytesPerSec = CueRate * 2;
  // The system converts the cues' rate and channels to its own.
  const DWORD flags = AUDCLNT_STREAMFLAGS_AUTOCONVERTPCM | AUDCLNT_STREAMFLAGS_SRC_DEFAULT_QUALITY;
  UINT32 frames = 0;
  if (FAILED(client_->Initialize(AUDCLNT_SHAREMODE_SHARED, flags, BufferDuration, 0, &format,
                                 nullptr)) ||
      FAILED(client_->GetBufferSize(&frames)) || frames < AheadFrames ||
      FAILED(
          client_->GetService(__uuidof(IAudioRenderClient), reinterpret_cast<void**>(&render_)))) {
    render_ = nullptr;
    Release(client_);
    return false;
  }
  started_ = false;
  lastSound_ = clock_();
  return true;
}

void WasapiSound::Close() {
  mixer_.StopAll();
  if (client_) client_->Stop();
  started_ = false;
  Release(render_);
  Release(client_);
}

bool WasapiSound::Reopen() {
  const std::uint64_t now = clock_();
  if (now < reopenAt_) return false;
  if (Open()) {
    toldNoOutput_ = false;
    return true;
  }
  reopenAt_ = now + ReopenAfterMs;
  if (!toldNoOutput_) std::cerr << "velmira: no sound: no audio output; a later cue tries again\n";
  toldNoOutput_ = true;
  return false;
}

void WasapiSound::Play(std::string_view cueName) {
  if (!devices_ || !audible_) return;
  const std::vector<std::int16_t>& samples = cues_.Get(cueName);
  if (samples.empty()) return;
  if (!client_ && !Reopen()) return;
  mixer_.Start(samples);
  const std::uint64_t now = clock_();
  lastSound_ = std::max(lastSound_, now + samples.size() * 1000 / CueRate);
  TopUp(now);
}

void WasapiSound::TopUp(std::uint64_t nowMs) {
  UINT32 held = 0;
  if (FAILED(client_->GetCurrentPadding(&held))) {
    // The output went away (unplugged, say); the next cue opens the one that is there then.
    Close();
    return;
  }
  while (mixer_.Voices() > 0 && held + StepFrames <= AheadFrames) {
    BYTE* data = nullptr;
    if (FAILED(render_->GetBuffer(StepFrames, &data))) break;
    mixer_.Mix(std::span(reinterpret_cast<std::int16_t*>(data), StepFrames));
    render_->ReleaseBuffer(StepFrames, 0);
    held += StepFrames;
  }
  // A started stream that runs dry plays silence until it is fed again.
  if (held > 0 && !started_) started_ = SUCCEEDED(client_->Start());
  nextTopUp_ = nowMs + StepMs;
}

void WasapiSound::Serve(std::uint64_t nowMs) {
  if (!client_) return;
  if (mixer_.Voices() > 0 && nowMs >= nextTopUp_) TopUp(nowMs);
  if (nowMs >= lastSound_ + RestAfterMs) Close();
}

std::optional<std::uint64_t> WasapiSound::ServeTime() const {
  if (!client_) return std::nullopt;
  if (mixer_.Voices() > 0) return std::min(nextTopUp_, lastSound_ + RestAfterMs);
  return lastSound_ + RestAfterMs;
}

void WasapiSound::SetAudible(bool audible) {
  audible_ = audible;
  // A cue cut short by the focus going elsewhere would be unheard anyway.
  if (!audible && client_) {
    mixer_.StopAll();
    client_->Stop();
    client_->Reset();
    started_ = false;
  }
}

}  // namespace velmira
