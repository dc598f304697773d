// The program on Windows: the Win32 platform pieces wired to the form.

#include <exception>
#include <iostream>
#include <memory>
#include <string>

#include "app/falzora.h"
#include "assets/catalogue.h"
#include "engine/random.h"
#include "game/main_form.h"
#include "platform/win32/console.h"
#include "platform/win32/dib_surface.h"
#include "platform/win32/first_copy.h"
#include "platform/win32/message_loop.h"
#include "platform/win32/registry_store.h"
#include "platform/win32/wasapi_sound.h"
#include "platform/win32/waveout_sound.h"
#include "platform/win32/win32_input.h"
#include "platform/win32/win32_shell.h"
#include "platform/win32/win32_timer.h"
#include "platform/win32/win32_window.h"

// After the game's headers: windows.h defines the VK_ names they declare, as macros.
#include <windows.h>

namespace velmira {

namespace {

// The shared audio stream where the system has one for the cues' format, else waveOut.
std::unique_ptr<LoopSound> OpenSound() {
  auto stream = std::make_unique<WasapiSound>(&NowMs);
  if (stream->Usable()) return stream;
  stream.reset();
  auto wave = std::make_unique<WaveOutSound>();
  wave->SetClock(&NowMs);
  return wave;
}

void Play(Win32MainWindow& window) {
  DibSurface surface(window);
  const std::unique_ptr<LoopSound> sound = OpenSound();
  Win32Input input;
  Win32Timer timer;
  Win32Shell shell(VELMIRA_WEB_URL);
  RegistrySettingsStore store(std::wstring(kRegistrySettingsKey), std::cerr);
  const AssetCatalogue assets;

  const Platform platform{surface, *sound, input, timer, window, shell, store};
  TMainForm form(platform, assets, FormConfig{SeedFromTimeOfDay(), VELMIRA_WEB_ADDRESS});
  surface.SetPainters([&form](PixelView strip) { form.PaintToolbar(strip); },
                      [&form](PixelView client) { form.PaintHint(client); });
  MessageLoop loop(form, Win32Platform{window, surface, input, *sound, timer});
  form.FormCreate();
  window.Show();
  loop.Run();
}

}  // namespace

int Falzora() {
  const FirstCopy copy;
  if (!copy.IsFirst()) return 0;
  try {
    Win32MainWindow window(GetModuleHandleW(nullptr));
    try {
      Play(window);
    } catch (const std::exception& e) {
      TellFailure(e.what());
      return 1;
    }
  } catch (const std::exception& e) {
    TellFailure(std::string("cannot open a window: ") + e.what());
    return 1;
  }
  return 0;
}

}  // namespace velmira
