/*
 * Draws textured and plain rectangles through an SDL renderer, into a window or onto an offscreen
 * surface that can be read back. Each texture id leads to an SDL texture and the rectangle of its
 * bitmap that the texture holds; drawing shifts source and destination to match that rectangle. A
 * window device needs startDrawing() before its first upload, since an upload without a renderer
 * gives back an empty id. A frame then runs from beginFrame() through the draws to endFrame(), and
 * pixels are read only outside that span.
 */
#include "platform/sdl/SdlRenderDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/base/Assert.h"
#include "platform/base/Log.h"
#include "platform/pictures/VisibleBounds.h"

namespace jp {

namespace {

// Clamping comes first so that a value out of range cannot wrap in 8 bits; 0.5 becomes 127.5 and
// rounds to 128.
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Texel edges rounded the same way for neighbouring tiles, so cut tiles meet without
// gaps; a sliver keeps at least one texel.
SDL_Rect texelRect(PixelRect r) {
    // The far edge is rounded from x + w, not built from a rounded width: a tile at 0 of width
    // 10.5 ends at 11, and its neighbour at 10.5 starts at 11. Using floor sends halves the same
    // way for negative coordinates too.
    const int x0 = static_cast<int>(std::floor(r.x + 0.5f));
    const int y0 = static_cast<int>(std::floor(r.y + 0.5f));
    const int x1 = static_cast<int>(std::floor(r.x + r.w + 0.5f));
    const int y1 = static_cast<int>(std::floor(r.y + r.h + 0.5f));
    // The minimum of one also keeps drawTexture() from dividing by a zero source size.
    return {x0, y0, std::max(x1 - x0, 1), std::max(y1 - y0, 1)};
}

// Whether no texel of `bitmap` lets what lies under it show through.
bool opaque(const Bitmap& bitmap) {
    const size_t texels = static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height);
    for (size_t i = 0; i < texels; ++i) {
        if (bitmap.rgba[i * 4 + 3] != 255) return false;
    }
    // A bitmap without texels does not count as opaque.
    return texels > 0;
}

} // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Window* window) : window_(window) {
    JP_ASSERT(window, "SdlRenderDevice: create the window before its render device");
    int w = 1, h = 1;
    SDL_GetWindowSizeInPixels(window, &w, &h);
    setViewport(0, 0, w, h);
}

bool SdlRenderDevice::startDrawing() {
    // A second call, or a call on an offscreen device, only reports whether the renderer is there.
    // After a failed attempt renderer_ is still null, so a later call tries again.
    if (renderer_ || !window_) return ready();
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) {
        Log::info(std::string("render: no accelerated renderer (") + SDL_GetError() + "); drawing in software");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        Log::error(std::string("render: cannot create a renderer: ") + SDL_GetError() + "; nothing is drawn");
        return false;
    }
    SDL_RendererInfo info{};
    // The renderer is asked what it got, instead of inferring it from which attempt worked; a
    // failed query counts as no vsync.
    vsync_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    return true;
}

SdlRenderDevice::SdlRenderDevice(int width, int height) {
    // The size is stored before anything can fail, so width() and height() hold even when no
    // renderer comes of it.
    viewW_ = std::max(width, 1);
    viewH_ = std::max(height, 1);
    // RGBA32 means the bytes lie in the order R, G, B, A on any machine, as in Bitmap::rgba, so
    // readPixels() can copy rows unchanged.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, viewW_, viewH_, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        Log::error(std::string("render: cannot create an offscreen renderer: ") + SDL_GetError() +
                   "; nothing is drawn");
    }
}

SdlRenderDevice::~SdlRenderDevice() {
    // The order matters: destroying a renderer also frees its textures, so they go first, and the
    // surface goes last because the software renderer draws into it.
    for (auto& entry : textures_) SDL_DestroyTexture(entry.second.texture);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void SdlRenderDevice::setViewport(int x, int y, int width, int height) {
    // In window mode the new area reaches SDL at the next beginFrame(), which sets the renderer's
    // viewport from these fields.
    if (offscreen()) return;
    viewX_ = x;
    viewY_ = y;
    viewW_ = std::max(width, 1);
    viewH_ = std::max(height, 1);
}

TextureId SdlRenderDevice::createTexture(const Bitmap& bitmap) { return upload(bitmap, false); }

TextureId SdlRenderDevice::createPictureTexture(const Bitmap& bitmap) { return upload(bitmap, true); }

TextureId SdlRenderDevice::upload(const Bitmap& bitmap, bool picture) {
    if (!renderer_ || bitmap.empty()) return {};
    // SDL reads rows through a bare pointer and cannot tell where the buffer ends, so a short one
    // is refused here. The sizes are widened before multiplying to keep the product out of int.
    if (bitmap.rgba.size() < static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height) * 4) {
        Log::warning("render: a " + std::to_string(bitmap.width) + "x" + std::to_string(bitmap.height) +
                     " bitmap holds too few pixels; not uploaded");
        return {};
    }
    // Offscreen frames are compared pixel for pixel: there every texel is kept.
    const bool trim = picture && !offscreen();
    const TexelRect kept = trim ? visibleBounds(bitmap) : TexelRect{0, 0, bitmap.width, bitmap.height};
    const SDL_Rect held{kept.x, kept.y, kept.w, kept.h};
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, held.w, held.h);
    // The pointer starts at the first held texel while the pitch stays that of the whole bitmap,
    // so SDL steps over the trimmed columns: a bitmap 100 wide has a pitch of 400 bytes however
    // narrow the held part is.
    if (!texture || SDL_UpdateTexture(texture, nullptr, bitmap.pixel(held.x, held.y), bitmap.width * 4) != 0) {
        Log::warning("render: cannot upload a " + std::to_string(bitmap.width) + "x" + std::to_string(bitmap.height) +
                     " texture: " + SDL_GetError());
        if (texture) SDL_DestroyTexture(texture);
        return {};
    }
    // Must agree with the `blending` value stored below, since drawTexture() sets the mode only
    // when it differs from that record.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    const TextureId id{nextTexture_++};
    const bool trimmed = held.w != bitmap.width || held.h != bitmap.height;
    // Only pictures are scanned for opacity; a texture from createTexture() is recorded as not
    // opaque and therefore always blends.
    textures_.emplace(id.value, Held{texture, held.x, held.y, held.w, held.h, trimmed, picture && opaque(bitmap), true});
    return id;
}

void SdlRenderDevice::destroyTexture(TextureId texture) {
    const auto found = textures_.find(texture.value);
    if (found == textures_.end()) return;
    SDL_DestroyTexture(found->second.texture);
    textures_.erase(found);
}

bool SdlRenderDevice::updateTexture(TextureId texture, const Bitmap& bitmap) {
    const auto found = textures_.find(texture.value);
    // A trimmed texture is refused because its corner is no longer the corner of the bitmap it
    // came from.
    if (!renderer_ || found == textures_.end() || found->second.trimmed || bitmap.empty() ||
        bitmap.rgba.size() < static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height) * 4) {
        return false;
    }
    int w = 0, h = 0;
    // The texture never grows: a bitmap larger in either direction is turned down, and the caller
    // has to create another texture.
    if (SDL_QueryTexture(found->second.texture, nullptr, nullptr, &w, &h) != 0 || bitmap.width > w || bitmap.height > h) {
        return false;
    }
    const SDL_Rect corner{0, 0, bitmap.width, bitmap.height};
    if (SDL_UpdateTexture(found->second.texture, &corner, bitmap.rgba.data(), bitmap.width * 4) != 0) return false;
    // Smoothing reads a texel past the drawn corner: the column right of it and the row
    // below hold clear ink (white, so that edges do not darken), not an older picture's.
    const int column = std::min(bitmap.height + 1, h), row = std::min(bitmap.width + 1, w);
    if (clearInk_.size() < static_cast<size_t>(std::max(column, row))) {
        // Sized for the longer side of the whole texture, so later updates of this one need no new
        // fill.
        clearInk_.assign(static_cast<size_t>(std::max(w, h)), 0);
        constexpr uint8_t clear[4] = {255, 255, 255, 0};
        for (uint32_t& texel : clearInk_) std::memcpy(&texel, clear, 4);
    }
    const SDL_Rect right{bitmap.width, 0, 1, column}, below{0, bitmap.height, row, 1};
    // A bitmap as wide as the texture has no column beside it. The pitch of 4 bytes makes each row
    // of the strip take the next single texel.
    if (bitmap.width < w) SDL_UpdateTexture(found->second.texture, &right, clearInk_.data(), 4);
    if (bitmap.height < h) SDL_UpdateTexture(found->second.texture, &below, clearInk_.data(), row * 4);
    return true;
}

void SdlRenderDevice::beginFrame(Colour clear) {
    // Set even without a renderer, so that the check in readPixels() pairs with endFrame() in
    // either case.
    inFrame_ = true;
    if (!renderer_) return;
    if (offscreen()) {
        SDL_SetRenderDrawColor(renderer_, channel(clear.r), channel(clear.g), channel(clear.b), channel(clear.a));
        SDL_RenderClear(renderer_);
        return;
    }
    // Each pixel is filled once: the window cleared to the game area's colour (clearing
    // ignores the viewport), then the letterbox bars around the area black.
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, channel(clear.r), channel(clear.g), channel(clear.b), channel(clear.a));
    SDL_RenderClear(renderer_);
    int windowW = 0, windowH = 0;
    SDL_GetRendererOutputSize(renderer_, &windowW, &windowH);
    // The top and bottom bars span the window and the side bars only the area's height, so none
    // overlap. With a 1920x1080 window and a 1440x1080 area at x = 240, the first two have no
    // height and each side bar is 1920 - 240 - 1440 = 240 wide.
    const SDL_Rect bars[4] = {{0, 0, windowW, viewY_},
                              {0, viewY_ + viewH_, windowW, windowH - viewY_ - viewH_},
                              {0, viewY_, viewX_, viewH_},
                              {viewX_ + viewW_, viewY_, windowW - viewX_ - viewW_, viewH_}};
    // fillRect() leaves blending switched on in the renderer; the opaque bars do not need it.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    for (const SDL_Rect& bar : bars) {
        if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer_, &bar);
    }
    // Set only after the bars, which are in window coordinates; from here on, draws are relative
    // to the area and clipped to it.
    const SDL_Rect area{viewX_, viewY_, viewW_, viewH_};
    SDL_RenderSetViewport(renderer_, &area);
}

void SdlRenderDevice::drawTexture(TextureId texture, PixelRect source, PixelRect dest, float degrees, Vector2 pivot,
                                  Colour tint) {
    if (!renderer_) return;
    const auto found = textures_.find(texture.value);
    if (found == textures_.end()) return;
    Held& held = found->second;
    SDL_Texture* t = held.texture;
    int flip = SDL_FLIP_NONE;
    // The sign only chooses the flip: dest.x and dest.y remain the left and top edges, unlike in
    // fillRect().
    if (dest.w < 0.0f) {
        dest.w = -dest.w;
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (dest.h < 0.0f) {
        dest.h = -dest.h;
        flip |= SDL_FLIP_VERTICAL;
    }
    SDL_Rect src = texelRect(source);
    SDL_FRect dst{dest.x, dest.y, dest.w, dest.h};
    SDL_FPoint centre{pivot.x, pivot.y};
    // Only the held part of the source is drawn, into the part of dest it maps to (from
    // the far side when mirrored), turned about the same point.
    const int x0 = std::max(src.x, held.x), x1 = std::min(src.x + src.w, held.x + held.w);
    const int y0 = std::max(src.y, held.y), y1 = std::min(src.y + src.h, held.y + held.h);
    if (x0 >= x1 || y0 >= y1) return; // all of it clear
    const float perX = dst.w / static_cast<float>(src.w), perY = dst.h / static_cast<float>(src.h);
    // With a source 100 wide, a held part from 20 to 60 and a dest 200 wide, perX is 2 and the
    // drawn part is 80 wide. It starts at 20 * 2 = 40, or mirrored at (100 - 60) * 2 = 80.
    const float left = static_cast<float>((flip & SDL_FLIP_HORIZONTAL) ? src.x + src.w - x1 : x0 - src.x) * perX;
    const float top = static_cast<float>((flip & SDL_FLIP_VERTICAL) ? src.y + src.h - y1 : y0 - src.y) * perY;
    dst = {dst.x + left, dst.y + top, static_cast<float>(x1 - x0) * perX, static_cast<float>(y1 - y0) * perY};
    // SDL measures the centre from the corner of dst, so it moves back by what the corner moved
    // forward; it may end up outside dst.
    centre = {centre.x - left, centre.y - top};
    // From the bitmap's texels to those of the texture, whose origin is the held corner.
    src = {x0 - held.x, y0 - held.y, x1 - x0, y1 - y0};
    // Colour and alpha stay on the texture between draws, so they are set each time or the
    // previous tint would carry over.
    SDL_SetTextureColorMod(t, channel(tint.r), channel(tint.g), channel(tint.b));
    SDL_SetTextureAlphaMod(t, channel(tint.a));
    // The rounded alpha decides: 0.999 becomes 255 and counts as not faded.
    const bool blending = !held.opaque || channel(tint.a) < 255;
    if (blending != held.blending) {
        SDL_SetTextureBlendMode(t, blending ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        held.blending = blending;
    }
    SDL_RenderCopyExF(renderer_, t, &src, &dst, degrees, &centre, static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderDevice::fillRect(PixelRect dest, Colour colour) {
    if (!renderer_) return;
    // A negative size extends left or up from the given point: x = 10 with w = -4 fills 6 to 10.
    const SDL_FRect r{std::min(dest.x, dest.x + dest.w), std::min(dest.y, dest.y + dest.h), std::fabs(dest.w),
                      std::fabs(dest.h)};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, channel(colour.r), channel(colour.g), channel(colour.b), channel(colour.a));
    SDL_RenderFillRectF(renderer_, &r);
}

void SdlRenderDevice::endFrame() {
    inFrame_ = false;
    if (!renderer_) return;
    if (offscreen()) {
        // The software renderer batches; the surface holds the frame only once flushed.
        SDL_RenderFlush(renderer_);
    } else {
        SDL_RenderPresent(renderer_);
    }
}

bool SdlRenderDevice::readPixels(Bitmap& out) {
    JP_ASSERT(!inFrame_, "SdlRenderDevice::readPixels: read between frames, after endFrame()");
    if (!offscreen() || !renderer_) return false;
    out.width = surface_->w;
    out.height = surface_->h;
    const size_t rowBytes = static_cast<size_t>(surface_->w) * 4;
    out.rgba.resize(rowBytes * static_cast<size_t>(surface_->h));
    SDL_LockSurface(surface_);
    for (int y = 0; y < surface_->h; ++y) {
        // Copied row by row because the surface's pitch may be larger than the bytes of a row,
        // while the bitmap is tightly packed.
        std::memcpy(out.rgba.data() + rowBytes * static_cast<size_t>(y),
                    static_cast<const uint8_t*>(surface_->pixels) + static_cast<size_t>(surface_->pitch) * y, rowBytes);
    }
    SDL_UnlockSurface(surface_);
    return true;
}

} // namespace jp
