/*
 * Runs the whole form on the in-memory platform. MemoryPlatform is a base class, so it exists
 * before `form` is built from Pieces(); game time passes only through Tick, which does nothing
 * while the timer is off.
 */
#pragma once

#include <gtest/gtest.h>

#include "assets/catalogue.h"
#include "game/main_form.h"
#include "platform/memory/memory_platform.h"

namespace velmira::test {

class GameFixture : public ::testing::Test, protected MemoryPlatform {
 protected:
  AssetCatalogue assets;
  TMainForm form{Pieces(), assets, FormConfig{1, "www.example.test"}};
  FalzoraEngine& game = form.Game;

  void Tick(int n = 1) {
    for (int i = 0; i < n; ++i)
      if (timer.Enabled()) form.GameTimerTimer(1);
  }

  // A new game whose first piece has entered.
  void StartGame(int firstKind) {
    form.NewGame();
    // Set between NewGame and the tick, because the tick brings in the kind NextKind then holds.
    game.NextKind = static_cast<std::uint8_t>(firstKind);
    Tick();
  }

  void Store(const char* name, std::int32_t value) {
    store.keyExists = true;
    store.values[name] = {true, value};
  }
};

}  // namespace velmira::test
