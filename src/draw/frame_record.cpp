#include "draw/frame_record.h"

#include <algorithm>

#include "draw/field_count.h"

namespace velmira {

namespace {

// A variable added to the game must be given to the part of the play screen that shows it
// (ReadWellInputs, ReadPanelInputs), or be known to be shown nowhere, as FallDelay is; the
// count then goes up here with it.
static_assert(FieldCount<TGameVariables>() == 14, "the game has a variable not read here");

bool SameSteps(const std::vector<PlayStep>& a, const std::vector<PlayStep>& b, bool well) {
  const auto in = [well](const PlayStep& s) {
    return s.kind != PlayStep::Kind::Clear && s.InWell() == well;
  };
  auto i = a.begin(), j = b.begin();
  for (;; ++i, ++j) {
    i = std::find_if(i, a.end(), in);
    j = std::find_if(j, b.end(), in);
    if (i == a.end() || j == b.end()) return i == a.end() && j == b.end();
    if (!(*i == *j)) return false;
  }
}

PixelRect OnSurface(const PixelRect& area) {
  return Intersection(area, {0, 0, SurfaceWidth, SurfaceHeight});
}

}  // namespace

WellInputs ReadWellInputs(const FalzoraEngine& game) {
  return {game.Board.cells, game.CurShape,  game.CurKind, game.PieceX,
          game.PieceY,      game.GameState, game.FullRow, game.FadeStep};
}

PanelInputs ReadPanelInputs(const FalzoraEngine& game) {
  return {game.RowsCleared, game.HiScore, game.Level, game.NextKind, game.NextShape};
}

bool PlayFrame::StartsAfresh() const {
  const auto clear = [](const PlayStep& s) { return s.kind == PlayStep::Kind::Clear; };
  return !steps.empty() && clear(steps.front()) &&
         std::count_if(steps.begin(), steps.end(), clear) == 1;
}

bool PlayFrame::SameWell(const PlayFrame& other) const {
  return well == other.well && SameSteps(steps, other.steps, true);
}

bool PlayFrame::SamePanel(const PlayFrame& other) const {
  return panel == other.panel && SameSteps(steps, other.steps, false);
}

std::vector<PixelRect> Disjoint(std::vector<PixelRect> areas) {
  std::erase_if(areas, [](const PixelRect& a) { return a.Empty(); });
  // Bands between the top and bottom edges; in each, the runs of columns some area covers.
  // Room made once: a tick comes after a pause, when every allocation is slow.
  std::vector<int> edges;
  edges.reserve(areas.size() * 2);
  for (const PixelRect& a : areas) {
    edges.push_back(a.y);
    edges.push_back(a.y + a.height);
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  std::vector<PixelRect> result;
  result.reserve(areas.size() * 2);
  std::vector<std::pair<int, int>> runs, joined, above;
  runs.reserve(areas.size());
  joined.reserve(areas.size());
  above.reserve(areas.size());
  std::size_t aboveFrom = 0;  // where the band above starts in result
  for (std::size_t e = 0; e + 1 < edges.size(); ++e) {
    const int top = edges[e], bottom = edges[e + 1];
    runs.clear();
    for (const PixelRect& a : areas)
      if (a.y <= top && bottom <= a.y + a.height) runs.emplace_back(a.x, a.x + a.width);
    std::sort(runs.begin(), runs.end());
    joined.clear();
    for (const auto& run : runs) {
      if (!joined.empty() && run.first <= joined.back().second)
        joined.back().second = std::max(joined.back().second, run.second);
      else
        joined.push_back(run);
    }
    // A band with the runs of the band just above it makes those areas taller.
    if (!joined.empty() && joined == above && result.size() - aboveFrom == joined.size() &&
        result[aboveFrom].y + result[aboveFrom].height == top) {
      for (std::size_t i = aboveFrom; i < result.size(); ++i) result[i].height += bottom - top;
      continue;
    }
    aboveFrom = result.size();
    for (const auto& [left, right] : joined)
      result.push_back({left, top, right - left, bottom - top});
    std::swap(above, joined);
  }
  return result;
}

std::vector<PixelRect> TitleChanges(const TitleLook& before, const TitleLook& after) {
  std::vector<PixelRect> areas;
  areas.reserve(2 * TitleSpriteCount + 2);
  for (int k = 0; k < TitleSpriteCount; ++k) {
    if (before.sprites[k] == after.sprites[k]) continue;
    const PixelRect from = OnSurface(before.spriteBoxes[k]);
    const PixelRect to = OnSurface(after.spriteBoxes[k]);
    // A sprite moves a few pixels a frame: one box round both is hardly larger, and quicker.
    if (Overlap(from, to)) {
      areas.push_back(Union(from, to));
    } else {
      areas.push_back(from);
      areas.push_back(to);
    }
  }
  if (before.linkVisible != after.linkVisible || before.linkHover != after.linkHover ||
      before.linkGlow != after.linkGlow || before.linkText != after.linkText ||
      before.linkBox != after.linkBox) {
    if (before.linkVisible) areas.push_back(OnSurface(before.linkBox));
    if (after.linkVisible) areas.push_back(OnSurface(after.linkBox));
  }
  return Disjoint(std::move(areas));
}

}  // namespace velmira
