#include "platform/win32/message_loop.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "assets/catalogue.h"
#include "game/main_form.h"
#include "platform/memory/memory_platform.h"
#include "platform/win32/dib_surface.h"
#include "platform/win32/loop_sound.h"
#include "platform/win32/win32_input.h"
#include "platform/win32/win32_timer.h"
#include "platform/win32/win32_window.h"

namespace velmira {
namespace {

class SilentSound final : public LoopSound {
 public:
  void Play(std::string_view) override {}
  void SetAudible(bool) override {}
  HANDLE Event() const override { return nullptr; }
  void Serve(std::uint64_t) override {}
  std::optional<std::uint64_t> ServeTime() const override { return std::nullopt; }
};

// As starting the browser fails in a way nobody foresaw.
class ThrowingShell final : public Shell {
 public:
  void OpenGamePage() override { throw std::runtime_error("no browser"); }
};

// A game in a real window with the in-memory store, its loop made.
class MessageLoopTest : public ::testing::Test {
 protected:
  Win32MainWindow window{GetModuleHandleW(nullptr)};
  DibSurface surface{window};
  SilentSound sound;
  Win32Input input;
  Win32Timer timer;
  ThrowingShell shell;
  MemoryStore store;
  const AssetCatalogue assets;
  TMainForm form{Platform{surface, sound, input, timer, window, shell, store}, assets,
                 FormConfig{1, "www.example.test"}};
  MessageLoop loop{form, Win32Platform{window, surface, input, sound, timer}};

  void SetUp() override {
    form.FormCreate();
    window.Show();
    form.Game.RowsCleared = 7;
    store.written.clear();
  }
  void ExpectStored() {
    EXPECT_EQ(store.values["HiScore"].integer, 7);
    EXPECT_EQ(store.written, (std::vector<std::string>{"HiScore", "Sound", "WinLeft", "WinTop",
                                                       "WinWidth", "WinHeight"}));
  }
};

// The click reaches the game inside DispatchMessage, with the system's frames between the
// window procedure and the loop: the exception must come out of Run, with the settings stored.
TEST_F(MessageLoopTest, AnExceptionInAWindowMessageStoresTheSettingsAndEndsTheLoop) {
  form.Screen.WebLink.Rect = {10, 10, 100, 30};
  ASSERT_TRUE(PostMessageW(window.Handle(), WM_LBUTTONDOWN, MK_LBUTTON,
                           MAKELPARAM(20, ToolbarHeight + 20)));
  EXPECT_THROW(loop.Run(), std::runtime_error);
  ExpectStored();
}

TEST_F(MessageLoopTest, AQuitMessageClosesTheGameAsTheCloseBoxDoes) {
  PostQuitMessage(0);
  loop.Run();
  ExpectStored();
}

// While the title bar is dragged the system runs a loop of its own, as this test does here.
TEST_F(MessageLoopTest, TheBeatGoesOnWhileTheSystemMovesTheWindow) {
  SendMessageW(window.Handle(), WM_ACTIVATEAPP, TRUE, 0);
  SendMessageW(window.Handle(), WM_ENTERSIZEMOVE, 0, 0);
  const std::int32_t before = form.Screen.TitleSprites[0].Y;
  const std::uint64_t end = NowMs() + 500;
  while (NowMs() < end) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    Sleep(5);
  }
  SendMessageW(window.Handle(), WM_EXITSIZEMOVE, 0, 0);
  EXPECT_NE(form.Screen.TitleSprites[0].Y, before) << "the title stood still";
}

// Dragged onto a monitor of twice the scale, the system proposes the window's new rectangle:
// the window takes it and the picture fills it, each game pixel a 2 x 2 square.
TEST_F(MessageLoopTest, OnAMonitorOfAnotherScaleTheWindowTakesTheProposedSize) {
  RECT proposed{40, 30, 40 + 2 * SurfaceWidth, 30 + 2 * (ToolbarHeight + SurfaceHeight)};
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(window.Handle(), GWL_STYLE));
  const auto extended = static_cast<DWORD>(GetWindowLongPtrW(window.Handle(), GWL_EXSTYLE));
  ASSERT_TRUE(AdjustWindowRectEx(&proposed, style, FALSE, extended));
  SendMessageW(window.Handle(), WM_DPICHANGED, MAKEWPARAM(192, 192),
               reinterpret_cast<LPARAM>(&proposed));
  RECT client{};
  GetClientRect(window.Handle(), &client);
  EXPECT_EQ(client.right, 2 * SurfaceWidth);
  EXPECT_EQ(client.bottom, 2 * (ToolbarHeight + SurfaceHeight));
  const SurfacePlacement& placement = surface.Placement();
  EXPECT_EQ(placement.scale, 2);
  EXPECT_EQ(placement.left, 0);
  EXPECT_EQ(placement.top, 2 * ToolbarHeight);
  EXPECT_EQ(placement.ShownWidth(), 2 * SurfaceWidth);
}

// Resized by the player, then maximised and closed: the size kept is the player's, not the one
// the window opened with.
TEST_F(MessageLoopTest, ClosedMaximisedTheWindowKeepsThePlayersOwnSize) {
  const HWND handle = window.Handle();
  RECT outer{0, 0, 700, 550};
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(handle, GWL_STYLE));
  ASSERT_TRUE(AdjustWindowRectEx(&outer, style, FALSE, 0));
  SendMessageW(handle, WM_ENTERSIZEMOVE, 0, 0);
  SetWindowPos(handle, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  SendMessageW(handle, WM_EXITSIZEMOVE, 0, 0);
  RECT client{};
  GetClientRect(handle, &client);
  ASSERT_LT(client.right, SurfaceWidth) << "the player's size is the opening one";
  ShowWindow(handle, SW_MAXIMIZE);
  ASSERT_TRUE(IsZoomed(handle));
  form.FormCloseQuery();
  EXPECT_EQ(store.values["WinWidth"].integer, client.right);
  EXPECT_EQ(store.values["WinHeight"].integer, client.bottom);
}

// No smaller than the toolbar's buttons need, as on Linux.
TEST_F(MessageLoopTest, TheWindowIsNoSmallerThanItsToolbarNeeds) {
  SetWindowPos(window.Handle(), nullptr, 0, 0, 60, 40, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  RECT client{};
  GetClientRect(window.Handle(), &client);
  EXPECT_EQ(client.right, 320);
  EXPECT_EQ(client.bottom, 320 * (ToolbarHeight + SurfaceHeight) / SurfaceWidth);
}

}  // namespace
}  // namespace velmira
