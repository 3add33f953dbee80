#pragma once
// Loads one screen's assets at a time: the pictures of its atlases and fonts all at once, then its sounds
// all at once, skipping atlases and looped sounds that carry over from the leaving screen; sends
// "onAssetsLoaded" when everything is in (on a later step of its clock, or at once when nothing is left).
// Pictures and compressed sounds decode on worker threads; their reports still come on the clock's steps,
// in the order of the load, and a sound decoded once is kept for later loads.
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/core/EventDispatcher.h"
#include "kit/textures/Bitmap.h"

namespace kit {
class Bitmap;
class DelayedCall;
class Juggler;
class Sound;
class Texture;
class TextureAtlas;
class WorkerPool;
}  // namespace kit

namespace kit {
class TextureFactory;
}  // namespace kit

namespace framework {

class AudioData;
class ScreenData;
class SoundCache;
class SoundLoader;

class AssetLoader : public kit::EventDispatcher {
public:
    using AtlasMap = std::map<std::string, std::shared_ptr<kit::TextureAtlas>>;
    using SoundMap = std::map<std::string, std::shared_ptr<kit::Sound>>;
    using LoopMap = std::map<std::string, std::string>;  // sound id -> file path
    using PictureMap = std::map<std::string, std::shared_ptr<kit::Bitmap>>;

    static inline const std::string DEFAULT_IMAGE_ID = "image";

    // The clock whose next step reports each picture; without one, the main clock; without
    // either, pictures report within the call.
    void setClock(std::shared_ptr<kit::Juggler> clock) { _clock = std::move(clock); }

    AssetLoader();
    ~AssetLoader() override;

    // One screen's pictures and sounds. carriedLoops is the leaving screen's own looped-sound table: the
    // entries whose sounds are loaded anew are removed from it, so those loops stop with that screen.
    void fLoad(const std::shared_ptr<ScreenData>& data, const AtlasMap& carriedAtlases = {},
               std::shared_ptr<LoopMap> carriedLoops = nullptr);
    // One picture below the images folder under id; no sounds.
    void fLoadImage(const std::string& path, const std::string& id = DEFAULT_IMAGE_ID);
    // A texture of the picture loaded under id, at the scale of the density variant its path names; none
    // (and "no loaders!") before any image load, none when no picture is held under id.
    std::shared_ptr<kit::Texture> fGetLoadedTexture(const std::string& id = DEFAULT_IMAGE_ID) const;
    // A texture of a picture decoded from assetPath (below the asset folder): after a lost render device it
    // is made again from its file, so no copy of its pixels is kept (only when the file cannot be named).
    static std::shared_ptr<kit::Texture> textureOf(const kit::TextureFactory& textures, const kit::Bitmap& pixels,
                                                   const std::string& assetPath, double scale);
    // Frees the decoded pictures and the sound loaders; made textures and the loaded-sound table stay.
    void fUnload();
    void fDispose();
    void fDisposeSounds() { _sounds.clear(); }

    // Atlas pictures (and single images) by id; font pictures apart, so equal ids cannot clash.
    const PictureMap& loaderContent() const { return _loaders; }
    const PictureMap& fontContent() const { return _fontLoaders; }
    const AtlasMap& carryOverContent() const { return _carriedOverTx; }
    const SoundMap& soundObjects() const { return _sounds; }

    const std::string& currentScreen() const { return _currentScreen; }
    bool loading() const { return _bLoading; }
    int pendingImages() const { return _nLoaderCount; }

private:
    struct ImageRequest {
        std::string id;
        std::string path;  // below the asset folder
        bool font = false;
    };
    struct Decoded {
        std::optional<kit::Bitmap> picture;
        std::string error;
    };
    struct PendingImage {
        ImageRequest request;
        std::future<Decoded> decoding;  // none when the file could not be read
    };
    void pollImages(unsigned generation);
    void takePicture(PendingImage& pending);
    void prepareTextures(const std::vector<ImageRequest>& requests);
    void onImageReady(unsigned generation, const ImageRequest& request);
    void fLoadAudio();
    void onSoundLoaded(unsigned generation, const std::shared_ptr<SoundLoader>& loader);
    void fLoadComplete();
    std::shared_ptr<kit::Juggler> clock() const;

    bool _hadImageTable = false;
    PictureMap _loaders;
    PictureMap _fontLoaders;
    std::map<std::string, int> _pictureScales;
    std::map<std::string, std::string> _picturePaths;  // below the asset folder
    AtlasMap _carriedOverTx;
    std::shared_ptr<LoopMap> _carriedOverSnd;
    SoundMap _sounds;
    std::vector<std::shared_ptr<SoundLoader>> _vSoundLoaders;
    std::vector<std::shared_ptr<AudioData>> _soundData;
    std::string _currentScreen;
    int _nLoaderCount = 0;
    bool _bLoading = false;
    bool _imagesOnly = false;
    unsigned _generation = 0;  // a report of an earlier load is ignored
    std::vector<std::shared_ptr<kit::DelayedCall>> _pending;
    std::vector<PendingImage> _decoding;  // pictures not yet reported, in load order
    std::shared_ptr<kit::Juggler> _clock;
    std::shared_ptr<kit::WorkerPool> _workers;
    std::shared_ptr<SoundCache> _soundCache;
};

}  // namespace framework
