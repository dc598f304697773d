/*
 * Keeps the surface, the window placement and the settings in ordinary members that a caller can
 * inspect. Drawing goes to a back buffer, which Present copies to the buffer LastPresented
 * returns. OpenKey hands out a key that works directly on the store's map, so a write counts at
 * once and closing the key saves nothing further.
 */
#include "platform/memory/memory_platform.h"

#include <algorithm>
#include <iostream>

namespace velmira {

MemorySurface::MemorySurface()
    : back_(SurfaceWidth * SurfaceHeight, 0), presented_(SurfaceWidth * SurfaceHeight, 0) {}

bool MemorySurface::Initialize(bool fullScreen) {
  // A refusal changes no state: a surface finalized beforehand stays unable to draw until a later
  // call succeeds.
  if (fullScreen && refuseFullScreen) {
    std::cerr << "velmira: cannot go full screen: refused\n";
    return false;
  }
  initialized_ = true;
  fullScreen_ = fullScreen;
  return true;
}

PixelView MemorySurface::BackSurface() {
  return PixelView{back_.data(), SurfaceWidth, SurfaceHeight, SurfaceWidth};
}

void MemorySurface::Present() {
  // Copied, not swapped, so views from BackSurface stay valid and the back buffer keeps its
  // picture.
  presented_ = back_;
  ++presents;
}

bool MemoryWindow::SavePlacement() {
  saved_ = true;
  savedLeft_ = left;
  savedTop_ = top;
  return true;
}

void MemoryWindow::RestorePlacement() {
  if (!saved_) return;
  left = savedLeft_;
  top = savedTop_;
  // Each save serves one restore; a second restore does not move the window.
  saved_ = false;
}

namespace {

class MemoryKey final : public SettingsKey {
 public:
  explicit MemoryKey(MemoryStore& store) : store_(store) {}

  bool ValueExists(std::string_view name) override { return store_.values.contains(name); }

  std::optional<std::int32_t> ReadInteger(std::string_view name) override {
    auto it = store_.values.find(name);
    if (it == store_.values.end()) return std::nullopt;
    if (!it->second.isInteger) {
      std::cerr << "velmira: settings value " << name << " is not a 32-bit integer; ignored\n";
      return std::nullopt;
    }
    return it->second.integer;
  }

  bool WriteInteger(std::string_view name, std::int32_t value) override {
    store_.values[std::string(name)] = MemoryStore::Value{true, value};
    store_.written.emplace_back(name);
    return true;
  }

  std::optional<std::int32_t> RaiseInteger(std::string_view name, std::int32_t value) override {
    auto it = store_.values.find(name);
    // Returns what is stored afterwards: with 30 stored, 25 gives 30 and writes nothing, while 35
    // is written. A value of another type is overwritten.
    if (it != store_.values.end() && it->second.isInteger && it->second.integer >= value) {
      return it->second.integer;
    }
    WriteInteger(name, value);
    return value;
  }

 private:
  MemoryStore& store_;
};

}  // namespace

std::unique_ptr<SettingsKey> MemoryStore::OpenKey(bool create) {
  if (failing) return nullptr;
  if (!keyExists) {
    if (!create) return nullptr;
    keyExists = true;
  }
  return std::make_unique<MemoryKey>(*this);
}

}  // namespace velmira
