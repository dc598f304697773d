#include "platform/sdl/wayland_picture.h"

#include <SDL_syswm.h>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <string_view>

#include "platform/shared/device_scale.h"
#include "platform/shared/frame_changes.h"
#include "fractional-scale-v1-client-protocol.h"
#include "viewporter-client-protocol.h"

namespace velmira {

namespace {

// Two buffers alternate while the compositor reads one; a third covers a compositor that
// holds the last two a little longer.
constexpr int MostBuffers = 3;
// How long a frame waits for the compositor to give a buffer back before it goes out with a
// later one.
constexpr int ReleaseWaitMs = 50;
// wl_surface.damage_buffer came with version 4.
constexpr std::uint32_t DamageBufferVersion = 4;

}  // namespace

struct WaylandPicture::Buffer {
  wl_buffer* buffer = nullptr;
  Pixel* pixels = nullptr;
  bool busy = false;            // the compositor may read it
  bool blank = true;            // holds nothing yet: black around the picture, the picture to come
  std::uint64_t sent = 0;       // when it was last committed; 0 never
  std::vector<PixelRect> owed;  // picture areas committed in other buffers since
};

struct WaylandPicture::Connection {
  WaylandLink* link = nullptr;
  wl_surface* surface = nullptr;
  int memory = -1;
  void* mapped = MAP_FAILED;
  std::size_t frameBytes = 0;
  wl_shm_pool* pool = nullptr;
  Buffer buffers[MostBuffers];
  int made = 0;
  Buffer* last = nullptr;  // the buffer committed last
  std::uint64_t commits = 0;

  Connection() = default;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() {
    for (Buffer& buffer : buffers)
      if (buffer.buffer) wl_buffer_destroy(buffer.buffer);
    if (pool) wl_shm_pool_destroy(pool);
    if (link) wl_display_flush(link->display_);
    if (mapped != MAP_FAILED) munmap(mapped, frameBytes * MostBuffers);
    if (memory >= 0) close(memory);
  }
};

namespace {

void GlobalRemoved(void*, wl_registry*, std::uint32_t) {}

void Released(void* data, wl_buffer*) {
  static_cast<bool*>(data)[0] = false;
}
const wl_buffer_listener BufferListener{Released};

template <typename Proxy>
Proxy* Bind(wl_registry* registry, std::uint32_t name, const wl_interface& interface,
            std::uint32_t version) {
  return static_cast<Proxy*>(wl_registry_bind(registry, name, &interface, version));
}

}  // namespace

void WaylandLink::Global(void* data, wl_registry* registry, std::uint32_t name,
                         const char* interface, std::uint32_t) {
  auto& link = *static_cast<WaylandLink*>(data);
  const std::string_view named(interface);
  if (!link.shm_ && named == wl_shm_interface.name)
    link.shm_ = Bind<wl_shm>(registry, name, wl_shm_interface, 1);
  else if (!link.viewporter_ && named == wp_viewporter_interface.name)
    link.viewporter_ = Bind<wp_viewporter>(registry, name, wp_viewporter_interface, 1);
  else if (!link.scaleManager_ && named == wp_fractional_scale_manager_v1_interface.name)
    link.scaleManager_ = Bind<wp_fractional_scale_manager_v1>(
        registry, name, wp_fractional_scale_manager_v1_interface, 1);
}

void WaylandLink::PreferredScale(void* data, wp_fractional_scale_v1*, std::uint32_t scale) {
  auto& link = *static_cast<WaylandLink*>(data);
  const int told = static_cast<int>(std::clamp<std::uint32_t>(scale, 1, 120 * 16));
  if (told == link.scale120_) return;
  link.scale120_ = told;
  link.scaleChanged_ = true;
}

std::unique_ptr<WaylandLink> WaylandLink::Create(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND ||
      !info.info.wl.display)
    return nullptr;
  std::unique_ptr<WaylandLink> link(new WaylandLink);
  link->display_ = info.info.wl.display;
  // SDL's own queue is left alone: the registry, the scale and the buffers' releases come on
  // a queue of ours.
  link->queue_ = wl_display_create_queue(link->display_);
  if (!link->queue_) return nullptr;
  link->wrapper_ = static_cast<wl_display*>(wl_proxy_create_wrapper(link->display_));
  if (!link->wrapper_) return nullptr;
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(link->wrapper_), link->queue_);
  link->registry_ = wl_display_get_registry(link->wrapper_);
  static const wl_registry_listener RegistryListener{Global, GlobalRemoved};
  wl_registry_add_listener(link->registry_, &RegistryListener, link.get());
  if (wl_display_roundtrip_queue(link->display_, link->queue_) < 0 || !link->shm_) return nullptr;
  return link;
}

WaylandLink::~WaylandLink() {
  if (scale_) wp_fractional_scale_v1_destroy(scale_);
  if (viewport_) wp_viewport_destroy(viewport_);
  if (scaleManager_) wp_fractional_scale_manager_v1_destroy(scaleManager_);
  if (viewporter_) wp_viewporter_destroy(viewporter_);
  if (shm_) wl_shm_destroy(shm_);
  if (registry_) wl_registry_destroy(registry_);
  if (wrapper_) wl_proxy_wrapper_destroy(wrapper_);
  if (display_) wl_display_flush(display_);
  if (queue_) wl_event_queue_destroy(queue_);
}

void WaylandLink::Follow(SDL_Window* window) {
  if (!Fractional()) return;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND ||
      info.info.wl.surface == surface_)
    return;
  if (scale_) wp_fractional_scale_v1_destroy(scale_);
  if (viewport_) wp_viewport_destroy(viewport_);
  scale_ = nullptr;
  viewport_ = nullptr;
  surface_ = info.info.wl.surface;
  if (!surface_) return;
  // Made from objects bound on our queue, so their events come there too.
  viewport_ = wp_viewporter_get_viewport(viewporter_, surface_);
  scale_ = wp_fractional_scale_manager_v1_get_fractional_scale(scaleManager_, surface_);
  static const wp_fractional_scale_v1_listener ScaleListener{PreferredScale};
  wp_fractional_scale_v1_add_listener(scale_, &ScaleListener, this);
  wl_display_flush(display_);
}

bool WaylandLink::TakeScaleChange() {
  wl_display_dispatch_queue_pending(display_, queue_);
  const bool changed = scaleChanged_;
  scaleChanged_ = false;
  return changed;
}

std::unique_ptr<WaylandPicture> WaylandPicture::Create(SDL_Window* window, WaylandLink& link,
                                                       int stripRows) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND ||
      info.info.wl.display != link.display_ || !info.info.wl.surface)
    return nullptr;
  int logicalWidth = 0, logicalHeight = 0, width = 0, height = 0;
  SDL_GetWindowSize(window, &logicalWidth, &logicalHeight);
  SDL_GetWindowSizeInPixels(window, &width, &height);
  if (logicalWidth <= 0 || logicalHeight <= 0) return nullptr;
  int bufferScale = 1;
  int scale120 = ScaleUnit;
  if (link.Fractional() && link.surface_ == info.info.wl.surface) {
    scale120 = link.Scale120();
    width = DevicePixels(logicalWidth, scale120);
    height = DevicePixels(logicalHeight, scale120);
  } else if (width % logicalWidth == 0 && height == logicalHeight * (width / logicalWidth)) {
    // A whole scale, as SDL knows it from the output.
    bufferScale = std::max(1, width / logicalWidth);
    scale120 = ScaleUnit * bufferScale;
  } else {
    // SDL shows a fractional output's pixels through a viewport of its own, its source the
    // size it reports: the buffers fill it exactly at scale 1.
    scale120 = std::max(1, static_cast<int>((2L * width * ScaleUnit + logicalWidth) /
                                            (2L * logicalWidth)));
  }
  if (width <= 0 || height <= 0) return nullptr;

  auto wl = std::make_unique<Connection>();
  wl->link = &link;
  wl->surface = info.info.wl.surface;
  wl->frameBytes = static_cast<std::size_t>(width) * height * sizeof(Pixel);
  const std::size_t bytes = wl->frameBytes * MostBuffers;
  wl->memory = memfd_create("velmira-picture", MFD_CLOEXEC);
  if (wl->memory < 0 || ftruncate(wl->memory, static_cast<off_t>(bytes)) != 0) return nullptr;
  // Pages are taken only as buffers are made and written.
  wl->mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, wl->memory, 0);
  if (wl->mapped == MAP_FAILED || bytes > 0x7fffffff) return nullptr;
  wl->pool = wl_shm_create_pool(link.shm_, wl->memory, static_cast<std::int32_t>(bytes));
  if (!wl->pool) return nullptr;
  auto picture = std::unique_ptr<WaylandPicture>(
      new WaylandPicture(std::move(wl), window, stripRows, width, height, bufferScale, scale120));
  if (link.viewport_ && link.surface_ == info.info.wl.surface) {
    picture->logicalWidth_ = logicalWidth;
    picture->logicalHeight_ = logicalHeight;
  }
  return picture;
}

WaylandPicture::WaylandPicture(std::unique_ptr<Connection> connection, SDL_Window* window,
                               int stripRows, int width, int height, int bufferScale,
                               int scale120)
    : wl_(std::move(connection)),
      window_(window),
      rows_(stripRows + SurfaceHeight),
      width_(width),
      height_(height),
      scale_(bufferScale),
      pixels_(static_cast<std::size_t>(SurfaceWidth) * rows_, 0) {
  picture_.Place(width, height, stripRows, ClientPicture::Into::Space);
  logical_ = LogicalPlacement(picture_.Placement(), stripRows, scale120);
}

WaylandPicture::~WaylandPicture() = default;

void WaylandPicture::TakeReleases(int timeoutMs) {
  wl_display* const display = wl_->link->display_;
  wl_event_queue* const queue = wl_->link->queue_;
  wl_display_dispatch_queue_pending(display, queue);
  // SDL reads the connection every tick; what came for this queue is dispatched above.
  if (timeoutMs <= 0) return;
  // Reads what waits on the connection, SDL's events too (they go on its queue), without
  // blocking beyond the timeout.
  while (wl_display_prepare_read_queue(display, queue) != 0)
    wl_display_dispatch_queue_pending(display, queue);
  wl_display_flush(display);
  pollfd ready{wl_display_get_fd(display), POLLIN, 0};
  if (poll(&ready, 1, timeoutMs) > 0 && (ready.revents & POLLIN) != 0)
    wl_display_read_events(display);
  else
    wl_display_cancel_read(display);
  wl_display_dispatch_queue_pending(display, queue);
}

WaylandPicture::Buffer* WaylandPicture::FreeBuffer() {
  // The one sent last owes the fewest areas.
  Buffer* free = nullptr;
  for (int i = 0; i < wl_->made; ++i)
    if (!wl_->buffers[i].busy && (!free || wl_->buffers[i].sent > free->sent))
      free = &wl_->buffers[i];
  if (free || wl_->made == MostBuffers) return free;
  Buffer& buffer = wl_->buffers[wl_->made];
  const std::size_t offset = wl_->frameBytes * static_cast<std::size_t>(wl_->made);
  buffer.buffer =
      wl_shm_pool_create_buffer(wl_->pool, static_cast<std::int32_t>(offset), width_, height_,
                                width_ * static_cast<int>(sizeof(Pixel)), WL_SHM_FORMAT_XRGB8888);
  if (!buffer.buffer) return nullptr;
  buffer.pixels = reinterpret_cast<Pixel*>(static_cast<char*>(wl_->mapped) + offset);
  wl_buffer_add_listener(buffer.buffer, &BufferListener, &buffer.busy);
  ++wl_->made;
  return &buffer;
}

void WaylandPicture::Show(std::span<const PixelRect> areas) {
  const PixelRect whole{0, 0, SurfaceWidth, rows_};
  for (const PixelRect& given : areas) {
    const PixelRect area = Intersection(given, whole);
    if (area.Empty()) continue;
    unsent_.push_back(area);
  }
  LimitAreas(unsent_, 64);
  // Nothing may reach the surface before the compositor has given the window its first size.
  if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN) == 0) return;
  if (unsent_.empty() && !wholeUnsent_) return;
  TakeReleases(0);
  Buffer* buffer = FreeBuffer();
  if (!buffer) {
    TakeReleases(ReleaseWaitMs);
    buffer = FreeBuffer();
  }
  if (!buffer) return;  // they go out with the next frame

  const PixelView target{buffer->pixels, width_, height_, width_};
  const PixelRect bounds{0, 0, width_, height_};
  if (buffer->blank) {
    std::fill_n(buffer->pixels, static_cast<std::size_t>(width_) * height_, Pixel{0});
    buffer->owed.assign(1, whole);
    buffer->blank = false;
  }
  // What other buffers showed since this one was sent is copied from the last one, already
  // scaled: at scale 2 a copy of its rows costs less than scaling the areas again. Only the
  // areas new since the last commit are scaled.
  const Buffer* last = wl_->last;
  for (const PixelRect& area : buffer->owed) {
    if (!last || last == buffer) {
      picture_.Scale(Pixels(), area, target);
      continue;
    }
    for (const ClientPicture::Part& part : picture_.Parts(area)) {
      const PixelRect copied = Intersection(part.shown, bounds);
      if (part.area.Empty() || copied.Empty()) continue;
      for (int y = copied.y; y < copied.y + copied.height; ++y) {
        const std::size_t at = static_cast<std::size_t>(y) * width_ + copied.x;
        std::copy_n(last->pixels + at, copied.width, buffer->pixels + at);
      }
    }
  }
  buffer->owed.clear();
  for (const PixelRect& area : unsent_) picture_.Scale(Pixels(), area, target);

  wl_surface* surface = wl_->surface;
  wl_surface_set_buffer_scale(surface, scale_);
  if (logicalWidth_ > 0)
    wp_viewport_set_destination(wl_->link->viewport_, logicalWidth_, logicalHeight_);
  wl_surface_attach(surface, buffer->buffer, 0, 0);
  const bool inBufferPixels =
      wl_proxy_get_version(reinterpret_cast<wl_proxy*>(surface)) >= DamageBufferVersion;
  const auto damage = [&](const PixelRect& made) {
    if (made.Empty()) return;
    if (inBufferPixels)
      return wl_surface_damage_buffer(surface, made.x, made.y, made.width, made.height);
    // Through a viewport the surface's units are not the buffer's: all of it.
    if (logicalWidth_ > 0) return wl_surface_damage(surface, 0, 0, logicalWidth_, logicalHeight_);
    // In the surface's logical units, rounded outwards.
    const int left = made.x / scale_;
    const int top = made.y / scale_;
    wl_surface_damage(surface, left, top, (made.x + made.width + scale_ - 1) / scale_ - left,
                      (made.y + made.height + scale_ - 1) / scale_ - top);
  };
  if (wholeUnsent_) {
    damage(bounds);
  } else {
    for (const PixelRect& area : unsent_)
      for (const ClientPicture::Part& part : picture_.Parts(area))
        if (!part.area.Empty()) damage(Intersection(part.shown, bounds));
  }
  for (int i = 0; i < wl_->made; ++i) {
    Buffer& other = wl_->buffers[i];
    if (&other == buffer || other.blank) continue;
    other.owed.insert(other.owed.end(), unsent_.begin(), unsent_.end());
    LimitAreas(other.owed, 64);
  }
  unsent_.clear();
  wholeUnsent_ = false;
  wl_surface_commit(surface);
  buffer->busy = true;
  buffer->sent = ++wl_->commits;
  wl_->last = buffer;
  wl_display_flush(wl_->link->display_);
}

void WaylandPicture::ShowAll() {
  wholeUnsent_ = true;
  const PixelRect whole{0, 0, SurfaceWidth, rows_};
  Show({&whole, 1});
}

}  // namespace velmira
