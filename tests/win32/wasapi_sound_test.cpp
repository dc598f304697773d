// The shared audio stream over outputs of the test's own: one that goes away and comes back.

#include "platform/win32/wasapi_sound.h"

#include <audioclient.h>
#include <gtest/gtest.h>
#include <mmdeviceapi.h>

#include <cstdint>
#include <iostream>
#include <sstream>
#include <vector>

namespace velmira {
namespace {

// The tests run WasapiSound over COM objects of their own and a clock they move by hand, so an
// output can go and come back without hardware or waiting. The sound asks FakeOutputs for the
// default device, gets FakeStream from it and the render client from that; the frames released
// there are added up, and CueHeard judges by the sum. Unplug and PlugIn set the flags that decide
// whether those calls fail. The clock is a global shared by the tests, so SetUp sets it anew for
// each.
std::uint64_t now = 0;
std::uint64_t Clock() {
  return now;
}

// The objects live as long as the test; the references the stream counts change nothing.
template <typename Interface>
class Fake : public Interface {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    // COM wants the out pointer cleared when the interface is refused, so the caller never holds a
    // stray address.
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
};

// Counts the frames the stream was given; fails every call once its output has gone.
class FakeStream final : public Fake<IAudioClient> {
 public:
  class Render final : public Fake<IAudioRenderClient> {
   public:
    explicit Render(FakeStream& stream) : stream_(stream) {}
    HRESULT STDMETHODCALLTYPE GetBuffer(UINT32 frames, BYTE** data) override {
      // Two bytes a frame is room for one 16-bit sample. The address handed out holds only until
      // the next call resizes the buffer.
      stream_.buffer_.resize(frames * 2);
      *data = stream_.buffer_.data();
      return stream_.gone ? AUDCLNT_E_DEVICE_INVALIDATED : S_OK;
    }
    HRESULT STDMETHODCALLTYPE ReleaseBuffer(UINT32 frames, DWORD) override {
      // Frames count when they are released, not when the buffer is asked for. The flags are not
      // looked at, so frames marked silent would count too.
      stream_.framesPlayed += frames;
      return S_OK;
    }

   private:
    FakeStream& stream_;
  };

  HRESULT STDMETHODCALLTYPE Initialize(AUDCLNT_SHAREMODE, DWORD, REFERENCE_TIME, REFERENCE_TIME,
                                       const WAVEFORMATEX*, LPCGUID) override {
    return Answer();
  }
  HRESULT STDMETHODCALLTYPE GetBufferSize(UINT32* frames) override {
    *frames = 8192;
    return Answer();
  }
  HRESULT STDMETHODCALLTYPE GetStreamLatency(REFERENCE_TIME*) override { return E_NOTIMPL; }
  // With nothing waiting, all 8192 frames are free at every call, and a cue can be written without
  // the clock moving.
  HRESULT STDMETHODCALLTYPE GetCurrentPadding(UINT32* frames) override {
    *frames = 0;  // played at once
    return Answer();
  }
  HRESULT STDMETHODCALLTYPE IsFormatSupported(AUDCLNT_SHAREMODE, const WAVEFORMATEX*,
                                              WAVEFORMATEX**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetMixFormat(WAVEFORMATEX**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetDevicePeriod(REFERENCE_TIME*, REFERENCE_TIME*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Start() override { return Answer(); }
  HRESULT STDMETHODCALLTYPE Stop() override { return Answer(); }
  HRESULT STDMETHODCALLTYPE Reset() override { return Answer(); }
  HRESULT STDMETHODCALLTYPE SetEventHandle(HANDLE) override { return E_NOTIMPL; }
  // Hands out the render client whatever interface is asked for. The cast matters: the caller
  // reads the bare address as an IAudioRenderClient.
  HRESULT STDMETHODCALLTYPE GetService(REFIID, void** service) override {
    *service = static_cast<IAudioRenderClient*>(&render_);
    return Answer();
  }

  bool gone = false;
  std::uint64_t framesPlayed = 0;

 private:
  // The flag is read at each call, so a stream already open starts failing as soon as its output
  // is unplugged.
  HRESULT Answer() const { return gone ? AUDCLNT_E_DEVICE_INVALIDATED : S_OK; }

  Render render_{*this};
  std::vector<BYTE> buffer_;
};

class FakeOutput final : public Fake<IMMDevice> {
 public:
  HRESULT STDMETHODCALLTYPE Activate(REFIID, DWORD, PROPVARIANT*, void** client) override {
    *client = static_cast<IAudioClient*>(&stream);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE OpenPropertyStore(DWORD, IPropertyStore**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetId(LPWSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetState(DWORD*) override { return E_NOTIMPL; }

  FakeStream stream;
};

// The system's outputs: one, or none while it is unplugged.
class FakeOutputs final : public Fake<IMMDeviceEnumerator> {
 public:
  HRESULT STDMETHODCALLTYPE EnumAudioEndpoints(EDataFlow, DWORD, IMMDeviceCollection**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetDefaultAudioEndpoint(EDataFlow, ERole, IMMDevice** device) override {
    ++asked;
    *device = plugged ? &output : nullptr;
    // The real enumerator gives this same code when there is no output.
    return plugged ? S_OK : HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
  }
  HRESULT STDMETHODCALLTYPE GetDevice(LPCWSTR, IMMDevice**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RegisterEndpointNotificationCallback(IMMNotificationClient*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE
  UnregisterEndpointNotificationCallback(IMMNotificationClient*) override {
    return E_NOTIMPL;
  }

  // Both flags are needed: gone breaks the stream already open, and plugged keeps a new lookup
  // from finding an output.
  void Unplug() {
    plugged = false;
    output.stream.gone = true;
  }
  void PlugIn() {
    plugged = true;
    output.stream.gone = false;
  }

  FakeOutput output;
  bool plugged = true;
  int asked = 0;
};

class WasapiSoundTest : public ::testing::Test {
 protected:
  // The members, the sound among them, are built before SetUp runs, so only what is printed from
  // here on lands in errors.
  void SetUp() override {
    now = 1000;
    saved_ = std::cerr.rdbuf(errors.rdbuf());
  }
  // Runs before the members are destroyed, so std::cerr never points at the buffer of a stream
  // that is gone.
  void TearDown() override { std::cerr.rdbuf(saved_); }

  // Whether a cue played now reaches the output.
  bool CueHeard() {
    // The sum is compared right after Play, so a cue counts as heard only if its frames are
    // released within that call.
    const std::uint64_t before = outputs.output.stream.framesPlayed;
    sound.Play("move");
    return outputs.output.stream.framesPlayed > before;
  }

  std::ostringstream errors;
  FakeOutputs outputs;
  // Declared after outputs because it keeps their address; members are destroyed in reverse order,
  // so the sound goes first.
  WasapiSound sound{&Clock, &outputs};

 private:
  std::streambuf* saved_ = nullptr;
};

TEST_F(WasapiSoundTest, ACueAfterTheOutputCameBackSoundsAgainTriedAtMostEveryFewSeconds) {
  ASSERT_TRUE(sound.Usable());
  sound.SetAudible(true);
  EXPECT_TRUE(CueHeard());

  // Unplugged with no other output: the stream fails, and the next cue finds none to open.
  outputs.Unplug();
  EXPECT_FALSE(CueHeard());
  now += 50;
  EXPECT_FALSE(CueHeard());
  // Taken after the failed tries, so the comparison below shows whether any later cue looked for
  // an output again.
  const int asked = outputs.asked;

  // Plugged in again: the cues of the next moments do not each pay for a try.
  outputs.PlugIn();
  // Ten steps of 50 take the clock from 1050 to 1550, which must still be within the wait.
  for (int tick = 0; tick < 10; ++tick) {
    now += 50;
    EXPECT_FALSE(CueHeard());
  }
  EXPECT_EQ(outputs.asked, asked);

  // Now the full wait has passed, whether it is counted from the failure at 1000 or from the cue
  // at 1050.
  now += ReopenAfterMs;
  EXPECT_TRUE(CueHeard());
  now += 50;
  EXPECT_TRUE(CueHeard());
  // The whole text is compared: one line for the loss, nothing for the silent cues after it or for
  // the return.
  EXPECT_EQ(errors.str(), "velmira: no sound: no audio output; a later cue tries again\n");
}

TEST_F(WasapiSoundTest, AnOutputStillMissingIsToldOnce) {
  sound.SetAudible(true);
  outputs.Unplug();
  for (int attempt = 0; attempt < 5; ++attempt) {
    EXPECT_FALSE(CueHeard());
    // Each round waits out the full interval, so every cue makes a real try and the single message
    // is not owed to skipped ones.
    now += ReopenAfterMs;
  }
  // At least, because lookups made before the unplugging are in the count as well.
  EXPECT_GE(outputs.asked, 5);
  EXPECT_EQ(errors.str(), "velmira: no sound: no audio output; a later cue tries again\n");
}

}  // namespace
}  // namespace velmira
