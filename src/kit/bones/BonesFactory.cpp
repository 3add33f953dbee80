/*
 * Holds the bytes of a skeleton PNG until the next advanceTime, then turns them into skeleton data
 * and one texture for building armatures. The parseData overloads end in the one that stores the
 * bytes and raises _pending; advanceTime lowers it, runs parseNow and sends the events. Since
 * _data is set as the last step of a parse, a failure on the way leaves the factory without data,
 * and buildArmature then returns nullptr.
 */
#include "kit/bones/BonesFactory.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "kit/bones/Armature.h"
#include "kit/bones/SkeletonData.h"
#include "kit/core/Juggler.h"
#include "kit/runtime/Log.h"
#include "kit/textures/Bitmap.h"
#include "kit/textures/Texture.h"

namespace kit {

namespace {
std::optional<Bitmap> decodePng(const std::vector<std::uint8_t>& bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    // The 1 hands rw over to IMG_Load_RW, which closes it on failure too.
    SDL_Surface* raw = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!raw) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!rgba) return std::nullopt;
    Bitmap bmp(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // SDL may pad its rows, so the two pitches can differ and each row is located with its own
    // picture's pitch.
    for (int row = 0; row < rgba->h; ++row)
        std::memcpy(bmp.data() + std::size_t(row) * std::size_t(bmp.pitch()),
                    static_cast<const std::uint8_t*>(rgba->pixels) + std::size_t(row) * std::size_t(rgba->pitch),
                    std::size_t(bmp.pitch()));
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return bmp;
}
}  // namespace

BonesFactory::BonesFactory(std::optional<TextureFactory> textures) : _textures(std::move(textures)) {}

BonesFactory::~BonesFactory() = default;

void BonesFactory::parseData(std::vector<std::uint8_t> bytes, std::string source) {
    if (_disposed) {
        trace("BonesFactory > parseData after dispose: ", source);
        return;
    }
    _bytes = std::move(bytes);
    _source = std::move(source);
    _pending = true;
}

void BonesFactory::parseData(std::vector<std::uint8_t> bytes, Juggler& clock, std::string source) {
    parseData(std::move(bytes), std::move(source));
    // After dispose the call above queues nothing, and the factory must not join the clock.
    if (!_pending) return;
    // Without a shared_ptr owner the bytes stay queued, and a direct call of advanceTime still
    // parses them.
    if (auto self = weak_from_this().lock()) clock.add(std::static_pointer_cast<BonesFactory>(self));
    else trace("BonesFactory > not held by a shared_ptr, so it cannot join a clock: ", _source);
}

namespace {
std::vector<std::uint8_t> bytesOf(std::string_view text) {
    return std::vector<std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()),
                                     reinterpret_cast<const std::uint8_t*>(text.data()) + text.size());
}
}  // namespace

void BonesFactory::parseData(std::string_view bytes, std::string source) { parseData(bytesOf(bytes), std::move(source)); }

void BonesFactory::parseData(std::string_view bytes, Juggler& clock, std::string source) {
    parseData(bytesOf(bytes), clock, std::move(source));
}

void BonesFactory::advanceTime(double) {
    if (_disposed || !_pending) return;
    // Flag and bytes are taken before any event goes out, so a listener that calls parseData
    // queues new work that stays queued.
    _pending = false;
    const std::vector<std::uint8_t> bytes = std::move(_bytes);
    _bytes.clear();
    parseNow(bytes);
    // Leaving the clock comes before COMPLETE: a COMPLETE listener may queue another file and join
    // again without being removed afterwards.
    dispatchEventWith(Event::REMOVE_FROM_JUGGLER);
    if (!_disposed) dispatchEventWith(Event::COMPLETE);
}

void BonesFactory::parseNow(const std::vector<std::uint8_t>& bytes) {
    // Old results go first, so a failed second parse does not leave the previous skeleton in
    // place.
    _data.reset();
    _texture.reset();
    const std::string what = _source.empty() ? std::string("skeleton file") : _source;
    auto data = SkeletonData::fromPng(bytes);
    if (!data) {
        trace("BonesFactory > cannot read the skeleton of ", what);
        return;
    }
    auto shared = std::make_shared<const SkeletonData>(std::move(*data));
    const double scale = shared->scale();
    if (_textures) {
        auto bitmap = decodePng(bytes);
        if (!bitmap) {
            trace("BonesFactory > cannot decode the picture of ", what, " (", IMG_GetError(), ")");
            return;
        }
        // Made again from the packed file after a lost device: it is far smaller than its pixels.
        auto packed = std::make_shared<const std::vector<std::uint8_t>>(bytes);
        _texture = _textures->fromSource(*bitmap, [packed] { return decodePng(*packed); }, scale);
    } else {
        // File pixels become stage units: a picture 512 pixels wide at scale 2 gives a texture 256
        // wide.
        _texture = Texture::empty(shared->imageWidth() / scale, shared->imageHeight() / scale);
    }
    _data = std::move(shared);
}

std::shared_ptr<Armature> BonesFactory::buildArmature(const std::string& name) const {
    if (!_data) {
        trace("BonesFactory > no skeleton data to build ", name, _source.empty() ? "" : " from ", _source);
        return nullptr;
    }
    return Armature::create(_data, name, _texture);
}

void BonesFactory::dispose() {
    if (_disposed) return;
    // Set before the event below, so a listener that calls dispose again returns at once.
    _disposed = true;
    _pending = false;
    _bytes.clear();
    dispatchEventWith(Event::REMOVE_FROM_JUGGLER);
    removeEventListeners(Event::COMPLETE);
    _data.reset();
    _texture.reset();
}

}  // namespace kit
