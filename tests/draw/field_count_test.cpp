// The guard that every variable of the game is read by the screens counts fields, so a
// variable added later trips it even where it would fit in padding and leave the size alone.

#include "draw/field_count.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/falzora_engine.h"

namespace velmira {
namespace {

struct Known {
  std::int32_t score = 0;
  std::uint8_t level = 0;
};
struct OneByteMore {
  std::int32_t score = 0;
  std::uint8_t level = 0;
  std::uint8_t added = 0;
};
// The game's own kinds of field: each counts once, arrays in structs included.
struct GameLike {
  TBoard board;
  TPieceGrid grid;
  TGameState state = TGameState::gsNone;
  std::uint8_t kind = 0;
};

TEST(FieldCount, CountsAFieldThatFitsInPadding) {
  static_assert(sizeof(OneByteMore) == sizeof(Known), "the case a size comparison misses");
  EXPECT_EQ(FieldCount<Known>(), 2u);
  EXPECT_EQ(FieldCount<OneByteMore>(), 3u);
  EXPECT_EQ(FieldCount<GameLike>(), 4u);
}

}  // namespace
}  // namespace velmira
