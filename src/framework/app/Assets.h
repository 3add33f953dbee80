#pragma once
// File access below the asset folder: the folder in use, the file at a relative path, whole-file reads.
// Paths that would leave the asset folder (absolute, or with a ".." segment) are refused with a log line.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/app/AssetLoader.h"
#include "kit/xml/XmlDocument.h"

namespace framework {

class Assets {
public:
    // The asset folder in use, e.g. "assets_android_lite/": Statics::ASSET_FOLDER as it was at the first
    // use of Assets; a later change of the setting is not seen.
    static const std::string& ASSET_FOLDER();

    // The folder that holds the asset folder (the application's installed files); the working folder by
    // default. Only a call before the first use counts.
    static void setInstallRoot(const std::filesystem::path& root);
    static std::filesystem::path assetRoot();  // install root / asset folder

    // A relative path that stays below the asset folder: not empty-rooted, no drive, no ".." segment.
    static bool isSafePath(std::string_view path);
    // Logs "Assets > refused path outside the asset folder: " and the path when it is not safe.
    static bool checkPath(std::string_view path);

    // The installed file at asset folder + path; empty when the path is refused.
    static std::filesystem::path getFile(std::string_view path);
    // The whole file as bytes; none when it is refused (logged here) or cannot be read (the caller logs).
    static std::optional<std::string> synchronousLoadFile(std::string_view path);
    // Reads and parses an XML file below the asset folder into doc; a path outside it (logged) or a file
    // that cannot be read gives a result marked unreadable.
    static kit::XmlParseResult synchronousLoadXML(std::string_view path, kit::XmlDocument& doc);

    // Loader access: the one AssetLoader, made at the first call and never replaced.
    static AssetLoader& loader();
    // Logs "Assets > fLoadAssets for: " and the screen id, then loads the screen's assets.
    static void fLoadAssets(const std::shared_ptr<ScreenData>& data, const AssetLoader::AtlasMap& carriedAtlases = {},
                            std::shared_ptr<AssetLoader::LoopMap> carriedLoops = nullptr);
    static void fLoadImage(const std::string& path) { loader().fLoadImage(path); }
    static std::shared_ptr<kit::Texture> fGetLoadedTexture(const std::string& id = AssetLoader::DEFAULT_IMAGE_ID) {
        return loader().fGetLoadedTexture(id);
    }
    static void fUnload() { loader().fUnload(); }
    // "onAssetsLoaded" of the loader, known by owner; the loader does not keep the owner alive.
    static void addLoadListener(const void* owner, kit::Listener fn);
    static void removeLoadListener(const void* owner);
    static const AssetLoader::PictureMap& fGetLoaders() { return loader().loaderContent(); }
    static const AssetLoader::PictureMap& fGetFontLoaders() { return loader().fontContent(); }
    static const AssetLoader::AtlasMap& fGetCarriedOver() { return loader().carryOverContent(); }
    static const AssetLoader::SoundMap& fGetSounds() { return loader().soundObjects(); }

private:
    struct State;
    static State& state();
    static const State& taken();  // fixes the folder at the first use
};

}  // namespace framework
