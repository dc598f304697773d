#pragma once

// What a frame was painted from, so the next frame can tell whether it would paint the same
// pixels: equal records give equal pixels.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "draw/screen_state.h"
#include "engine/falzora_engine.h"
#include "platform/pixels.h"

namespace velmira {

// The play screen falls into two parts that no routine paints across: the well with its
// frame, where the well, the falling piece and the messages go, and the panel right of it
// with the score and the photograph. Everything else stays black.
inline constexpr PixelRect WellPart{20, 20, 270, 560};
inline constexpr PixelRect PanelPart{290, 0, SurfaceWidth - 290, SurfaceHeight};

// What the routines painting the well read of the game.
struct WellInputs {
  std::array<std::uint8_t, WellColumns * BoardRows> board{};
  TPieceGrid piece;
  std::uint8_t kind = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
  TGameState state = TGameState::gsNone;
  std::uint8_t fullRow = 0;
  std::int32_t fadeStep = 0;
  bool operator==(const WellInputs&) const = default;
};

// What the routine painting the panel reads of the game.
struct PanelInputs {
  std::int32_t rowsCleared = 0;
  std::int32_t hiScore = 0;
  std::uint8_t level = 0;
  std::uint8_t nextKind = 0;
  TPieceGrid next;
  bool operator==(const PanelInputs&) const = default;
};

WellInputs ReadWellInputs(const FalzoraEngine& game);
PanelInputs ReadPanelInputs(const FalzoraEngine& game);

// One routine of the play screen in a frame.
struct PlayStep {
  enum class Kind : std::uint8_t { Clear, Well, Info, Piece, Message };
  Kind kind = Kind::Clear;
  std::string text;  // a message's
  Pixel colour = 0;
  std::uint8_t size = 0;

  bool operator==(const PlayStep&) const = default;
  bool InWell() const { return kind == Kind::Well || kind == Kind::Piece || kind == Kind::Message; }
};

// A play frame: its routines in order and what they read.
struct PlayFrame {
  std::vector<PlayStep> steps;
  WellInputs well;
  PanelInputs panel;

  // Cleared first and only then: nothing of an earlier frame shows.
  bool StartsAfresh() const;
  // Whether the well, or the panel, comes out the same in both frames.
  bool SameWell(const PlayFrame& other) const;
  bool SamePanel(const PlayFrame& other) const;
};

// How the title screen looked: where each sprite was and how the web link looked.
struct TitleLook {
  std::array<TTitleSprite, TitleSpriteCount> sprites{};
  std::array<PixelRect, TitleSpriteCount> spriteBoxes{};
  bool linkVisible = false;
  bool linkHover = false;
  std::uint8_t linkGlow = 0;
  std::string linkText;
  PixelRect linkBox;
};

// The areas in which two title frames differ, none overlapping another, inside the surface.
std::vector<PixelRect> TitleChanges(const TitleLook& before, const TitleLook& after);

// Areas that together hold the given ones, none overlapping another.
std::vector<PixelRect> Disjoint(std::vector<PixelRect> areas);

}  // namespace velmira
