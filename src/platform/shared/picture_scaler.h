#pragma once

// Shows a picture at another size: by a whole factor each pixel becomes an equal square;
// between whole factors and below one, each target pixel is the average of the picture
// pixels its area covers. That is the same as enlarging by nearest pixels to the next whole
// factor and reducing by area to the size: every game pixel keeps the same width, only the
// edges between two of them blend, and a reduction drops no row.

#include <cstdint>
#include <vector>

#include "platform/pixels.h"

namespace velmira {

class PictureScaler {
 public:
  // A picture of this size shown at `shown` in the target's pixels.
  void Place(int pictureWidth, int pictureHeight, const PixelRect& shown);
  const PixelRect& Shown() const { return shown_; }
  bool Whole() const { return factor_ > 0; }

  // The target pixels that show something of this area of the picture.
  PixelRect Target(const PixelRect& area) const;
  // Puts the part of the picture that this area of it shows into the target, leaving out what
  // falls outside the target; 0x00RRGGBB pixels both.
  void Scale(PixelView picture, const PixelRect& area, PixelView target);

 private:
  // For each target column (or row), the picture columns under it and their shares.
  struct Taps {
    std::vector<int> first;
    std::vector<int> offset;  // into weights; one more entry than there are target pixels
    std::vector<std::uint16_t> weights;  // a target pixel's shares add up to a whole

    void Build(int from, int to);
  };
  void ScaleArea(PixelView picture, const PixelRect& target, PixelView into);

  int width_ = 0;
  int height_ = 0;
  PixelRect shown_;
  int factor_ = 0;  // the whole factor, 0 when there is none
  Taps columns_;
  Taps rows_;
  std::vector<Pixel> across_;          // picture rows filtered across
  std::vector<int> acrossRow_;         // which picture row each slot of across_ holds
};

}  // namespace velmira
