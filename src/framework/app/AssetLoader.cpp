/*
 * Takes a load through pictures, then sounds, then one closing event. fLoad() and fLoadImage()
 * drop the previous load and hand their requests to prepareTextures(), which reads the files and
 * gives the decoding to workers; pollImages() collects the results on the clock's steps. The last
 * picture report starts the sounds, or ends the load for a single image, and the last sound ends
 * it otherwise. fUnload() raises _generation, and delayed reports carry the number they were
 * started under, so those of a dropped load do nothing. A listener may start a new load from
 * inside a report, so loops compare the number again after reporting.
 */
#include "framework/app/AssetLoader.h"

#include "framework/app/Assets.h"
#include "framework/app/MainClock.h"
#include "framework/app/Statics.h"
#include "framework/evt/Events.h"
#include "framework/audio/SoundCache.h"
#include "framework/audio/SoundLoader.h"
#include "framework/screendata/GfxPath.h"
#include "framework/screendata/ScreenData.h"
#include "kit/core/DelayedCall.h"
#include "kit/core/Juggler.h"
#include "kit/core/WorkerPool.h"
#include "kit/services/AtomicFile.h"
#include "kit/runtime/Log.h"
#include "kit/runtime/Runtime.h"
#include "kit/textures/Bitmap.h"
#include "kit/textures/Texture.h"
#include "kit/textures/TextureFactory.h"

namespace framework {

AssetLoader::AssetLoader()
    : _workers(std::make_shared<kit::WorkerPool>()), _soundCache(std::make_shared<SoundCache>()) {}

AssetLoader::~AssetLoader() = default;

std::shared_ptr<kit::Juggler> AssetLoader::clock() const {
    // Looked up anew on each call, so a clock set later is used from then on; the result can be
    // null, and callers must test it.
    return _clock ? _clock : MainClock::reports();
}

void AssetLoader::fLoad(const std::shared_ptr<ScreenData>& data, const AtlasMap& carriedAtlases,
                        std::shared_ptr<LoopMap> carriedLoops) {
    _nLoaderCount = 0;
    AtlasMap carried = carriedAtlases;  // may alias the table fUnload keeps
    fUnload();
    _carriedOverTx = std::move(carried);
    _carriedOverSnd = std::move(carriedLoops);
    // By now the earlier load is dropped and the carried tables are replaced; no event is sent for
    // this call.
    if (!data) {
        kit::trace("AssetLoader fLoad > no screen data");
        return;
    }
    _imagesOnly = false;
    _bLoading = true;
    // Copied because the sounds start later, after the last picture, when the screen data is no
    // longer at hand.
    for (const auto& [id, item] : data->audio()) _soundData.push_back(item);
    _currentScreen = data->screenId();

    std::vector<ImageRequest> requests;
    for (const auto& [id, atlas] : data->textureAtlases()) {
        if (atlas->isClip()) continue;
        requests.push_back({id, Statics::GFX_FOLDER + atlas->gfx(), false});
        // Scale and path are kept beside the picture for fGetLoadedTexture(), which makes the
        // texture after the load and has just the id to go by.
        _pictureScales[id] = atlas->textureScale();
        _picturePaths[id] = requests.back().path;
    }
    for (const auto& [id, font] : data->fonts()) {
        // A font whose description could not be read names no picture.
        if (font->gfx().empty()) {
            kit::trace("AssetLoader fLoad > font ", id, " names no picture, skipped");
            continue;
        }
        requests.push_back({id, Statics::FONT_FOLDER + font->gfx(), true});
    }
    prepareTextures(requests);
}

void AssetLoader::fLoadImage(const std::string& path, const std::string& id) {
    _nLoaderCount = 0;
    fUnload();
    _sounds.clear();
    _imagesOnly = true;
    _bLoading = true;
    // Both entries must be written after fUnload(), which clears these tables.
    _pictureScales[id] = GfxPath::variantScale(path);
    _picturePaths[id] = Statics::GFX_FOLDER + path;
    prepareTextures({{id, _picturePaths[id], false}});
}

void AssetLoader::prepareTextures(const std::vector<ImageRequest>& requests) {
    _hadImageTable = true;
    _loaders.clear();
    _fontLoaders.clear();
    std::vector<ImageRequest> toLoad;
    // A carried atlas is not loaded again. Fonts are loaded even when their id is in the table,
    // since it holds atlases and a font may share an id with one. With four requests, one of them
    // a carried atlas, the count below becomes 3.
    for (const auto& r : requests)
        if (r.font || !_carriedOverTx.count(r.id)) toLoad.push_back(r);
    _nLoaderCount = static_cast<int>(toLoad.size());
    const unsigned generation = _generation;
    // With nothing to load, no picture report would ever move the load on, so the next stage
    // starts within this call.
    if (toLoad.empty()) {
        _imagesOnly ? fLoadComplete() : fLoadAudio();
        return;
    }
    auto c = clock();
    if (!c) {
        // No clock to report on: decoded here, reported within the call.
        for (const auto& r : toLoad) {
            auto file = Assets::getFile(r.path);
            std::optional<kit::Bitmap> bmp = file.empty() ? std::nullopt : kit::Bitmap::load(file.string());
            if (bmp)
                (r.font ? _fontLoaders : _loaders)[r.id] = std::make_shared<kit::Bitmap>(std::move(*bmp));
            else
                kit::trace("AssetLoader > could not read image ", r.path, " for ", r.id, ", reported as done");
            // Reported for a failed picture too; otherwise the count would never reach zero and
            // the load would hang.
            onImageReady(generation, r);
            if (generation != _generation) return;  // the report started another load
        }
        return;
    }
    // The files are read here, so a missing one is named at once; the workers decode the bytes.
    for (const auto& r : toLoad) {
        // Starts with an empty future. If the file cannot be read the entry still joins the queue,
        // so it is reported in its turn and counted.
        PendingImage pending{r, {}};
        auto file = Assets::getFile(r.path);
        std::string error;
        auto bytes = file.empty() ? std::nullopt : kit::AtomicFile::read(file.string(), &error);
        if (!file.empty() && !bytes) kit::trace("Bitmap > cannot read image: ", file.string(), " (", error, ")");
        if (bytes) {
            const std::string shown = file.string();
            // The job owns the file's bytes and its own copy of the name and holds no reference to
            // the loader, so it can outlast a dropped load.
            pending.decoding = _workers->submit([bytes = std::move(*bytes), shown] {
                Decoded out;
                std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
                out.picture = kit::Bitmap::decode(data, &out.error);
                if (!out.picture) out.error = "Bitmap > cannot read image: " + shown + " (" + out.error + ")";
                return out;
            });
        }
        _decoding.push_back(std::move(pending));
    }
    std::weak_ptr<AssetLoader> weak = std::static_pointer_cast<AssetLoader>(shared_from_this());
    // A delay of 0 puts the first poll on a later clock step, so fLoad() returns before any of
    // these pictures is reported. The call is kept in _pending so that fUnload() can take it off
    // the clock.
    _pending.push_back(c->delayCall(
        [weak, generation] {
            if (auto self = weak.lock()) self->pollImages(generation);
        },
        0));
}

void AssetLoader::takePicture(PendingImage& pending) {
    const auto& r = pending.request;
    // The future is not valid when the file could not be read; that was logged earlier, and the
    // common message below follows. For a valid one, get() blocks until the worker has finished.
    if (pending.decoding.valid()) {
        Decoded out = pending.decoding.get();
        if (out.picture) {
            (r.font ? _fontLoaders : _loaders)[r.id] = std::make_shared<kit::Bitmap>(std::move(*out.picture));
            return;
        }
        kit::trace(out.error);
    }
    kit::trace("AssetLoader > could not read image ", r.path, " for ", r.id, ", reported as done");
}

void AssetLoader::pollImages(unsigned generation) {
    if (generation != _generation) return;
    auto* rt = kit::Runtime::current();
    // When set, pollImages() does not ask whether a picture is ready but blocks on each in turn,
    // so the whole queue is reported in one step.
    const bool wait = !rt || rt->waitsForWorkers();
    // Reported in load order: a picture waits for the ones before it.
    while (!_decoding.empty()) {
        // Example: with A, B and C queued and B decoded first, the loop stops at A; once A is
        // ready, A and B can be reported in the same step.
        PendingImage& next = _decoding.front();
        if (next.decoding.valid() && !wait && !kit::WorkerPool::ready(next.decoding)) break;
        // Moved out and erased before the report, because a listener may start another load there;
        // fUnload() would then clear the queue and destroy an entry still in use.
        PendingImage pending = std::move(next);
        _decoding.erase(_decoding.begin());
        takePicture(pending);
        onImageReady(generation, pending.request);
        if (generation != _generation) return;  // the report started another load
    }
    // Entries are left when the front picture was not ready, so another poll is put on the clock.
    if (_decoding.empty()) return;
    auto c = clock();
    if (!c) return;
    std::weak_ptr<AssetLoader> weak = std::static_pointer_cast<AssetLoader>(shared_from_this());
    _pending.clear();  // the poll running now is the only one
    _pending.push_back(c->delayCall(
        [weak, generation] {
            if (auto self = weak.lock()) self->pollImages(generation);
        },
        0));
}

void AssetLoader::onImageReady(unsigned generation, const ImageRequest&) {
    // The count test stops a surplus report from going below zero and starting the next stage a
    // second time.
    if (generation != _generation || _nLoaderCount <= 0) return;
    // Counts loaded, unreadable and undecodable pictures alike. With three requested, the third
    // report brings the count to 0 and starts the sounds, or ends the load if it was a single
    // image.
    if (--_nLoaderCount == 0) _imagesOnly ? fLoadComplete() : fLoadAudio();
}

void AssetLoader::fLoadAudio() {
    // The previous screen's sound table lasts until this point, as fUnload() leaves it alone.
    _sounds.clear();
    const unsigned generation = _generation;
    for (const auto& item : _soundData) {
        const std::string& id = item->itemId();
        if (_carriedOverSnd) {
            auto it = _carriedOverSnd->find(id);
            if (it != _carriedOverSnd->end()) {
                // A loop plays on only if the file is the same and the new screen also wants it
                // looped and started by itself. The same id with another file, or with looping
                // off, is loaded anew. A carried sound gets no loader, so it does not appear in
                // _sounds.
                if (it->second == item->filePath() && item->looped() && item->autoplay()) {
                    kit::trace("Sound ", id, " is carried over!");
                    kit::trace(it->second, " == ", item->filePath());
                    continue;
                }
                // Loaded anew: the leaving screen's loop of this id stops with that screen.
                _carriedOverSnd->erase(it);
            }
        }
        auto loader = SoundLoader::create(item->channels());
        loader->id = id;
        if (auto c = clock()) loader->setClock(c);
        // The sound loaders share this object's worker pool and its cache of decoded sounds.
        loader->setDecoding(_workers, _soundCache);
        _vSoundLoaders.push_back(loader);
    }
    // Reached when the screen has no sounds or all of them are carried over.
    if (_vSoundLoaders.empty()) {
        fLoadComplete();
        return;
    }
    std::weak_ptr<AssetLoader> weak = std::static_pointer_cast<AssetLoader>(shared_from_this());
    // The loops below walk a copy, because a report inside them may start another load and clear
    // _vSoundLoaders.
    const auto loaders = _vSoundLoaders;
    for (const auto& loader : loaders) {
        // The loader would hold itself alive if its own listener captured it strongly.
        std::weak_ptr<SoundLoader> weakLoader = loader;
        // Listeners are attached to all loaders before the first one starts, since a sound can be
        // reported within the call that loads it.
        loader->addEventListener(kit::Event::COMPLETE, this, "AssetLoader", [weak, weakLoader, generation](kit::Event&) {
            auto self = weak.lock();
            auto l = weakLoader.lock();
            if (self && l) self->onSoundLoaded(generation, l);
        });
    }
    for (const auto& loader : loaders) {
        if (generation != _generation) return;  // a report within the call started another load
        for (const auto& item : _soundData)
            if (item->itemId() == loader->id) {
                // The break must follow at once: a report inside this call can end the load and
                // clear _soundData, which this inner loop is walking.
                loader->fLoadItem(*item);
                break;
            }
    }
}

void AssetLoader::onSoundLoaded(unsigned generation, const std::shared_ptr<SoundLoader>& loader) {
    if (generation != _generation) return;
    // Removed after the first report, so a loader is not counted again.
    loader->removeListenersOf(this);
    _sounds[loader->id] = loader->sound();
    // The load ends when no loader is still outstanding, whatever order they finish in.
    for (const auto& l : _vSoundLoaders)
        if (!l->loaded()) return;
    fLoadComplete();
}

void AssetLoader::fLoadComplete() {
    // Lets the event go out at most once per load and keeps it from being sent after an unload.
    if (!_bLoading) return;
    // Cleared before the event, because a listener may start the next load, which sets the flag
    // again; clearing it afterwards would stop that load from ever completing.
    _bLoading = false;
    _soundData.clear();
    dispatchEventWith(Events::EVT_ASSETS_LOADED);
}

void AssetLoader::fUnload() {
    // Raised first, so a report set off by the clean-up below already counts as outdated.
    ++_generation;
    _bLoading = false;
    _soundData.clear();
    _currentScreen.clear();
    // Polls still waiting are taken off the clock; one that runs nevertheless is stopped by the
    // generation check.
    if (auto c = clock())
        for (const auto& call : _pending) c->remove(call.get());
    _pending.clear();
    _decoding.clear();  // jobs still running finish on their own; their pictures are dropped
    _loaders.clear();
    _fontLoaders.clear();
    _pictureScales.clear();
    _picturePaths.clear();
    for (const auto& l : _vSoundLoaders) {
        // Detached before disposal, so the loader cannot report back to this object while it is
        // being closed.
        l->removeListenersOf(this);
        l->fDispose();
    }
    _vSoundLoaders.clear();
}

void AssetLoader::fDispose() {
    fUnload();
    // Afterwards fGetLoadedTexture() answers as it did before any image load, which fUnload()
    // alone does not bring about. The carried tables and the loaded sounds stay.
    _hadImageTable = false;
}

std::shared_ptr<kit::Texture> AssetLoader::fGetLoadedTexture(const std::string& id) const {
    if (!_hadImageTable) {
        kit::trace("no loaders!");
        return nullptr;
    }
    // Looks among atlas pictures and single images; a font's id is not found here, as font
    // pictures have their own table.
    auto it = _loaders.find(id);
    if (it == _loaders.end() || !it->second) {
        kit::trace("AssetLoader fGetLoadedTexture > no picture loaded under ", id);
        return nullptr;
    }
    auto* rt = kit::Runtime::current();
    // The decoded picture stays held, so the call can succeed later, once a runtime exists.
    if (!rt) {
        kit::trace("AssetLoader fGetLoadedTexture > no display to make a texture of ", id);
        return nullptr;
    }
    auto s = _pictureScales.find(id);
    auto p = _picturePaths.find(id);
    // A missing path leads to a texture made straight from the pixels, and a missing scale counts
    // as 1.
    return textureOf(rt->textures(), *it->second, p == _picturePaths.end() ? std::string() : p->second,
                     s == _pictureScales.end() ? 1 : s->second);
}

std::shared_ptr<kit::Texture> AssetLoader::textureOf(const kit::TextureFactory& textures, const kit::Bitmap& pixels,
                                                     const std::string& assetPath, double scale) {
    // A path that names no file is treated like an empty one; otherwise the file's full name goes
    // along with the pixels.
    auto file = assetPath.empty() ? std::filesystem::path() : Assets::getFile(assetPath);
    return file.empty() ? textures.fromBitmap(pixels, scale) : textures.fromDecoded(pixels, file.string(), scale);
}

}  // namespace framework
