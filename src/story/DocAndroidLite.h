#pragma once
// The Lite edition's entry object: the framework's start-up, then the edition's switches, the start-up logo
// and the cross-promotion client; ends the analytics session when the focus goes and has the story screen
// replay when it comes back.
#include <memory>
#include <string>

#include "framework/StartupAndroid.h"
#include "kit/services/EditionSettings.h"
#include "story/EditionOptions.h"

namespace kit {
class CrossPromoClient;
class Sprite;
}  // namespace kit

namespace story {

class DocAndroidLite : public framework::StartupAndroid {
public:
    static inline const std::string ASSET_FOLDER = "assets_android_lite/";
    // The overlay's picture for a locale, below the asset folder (its own atlas image, one a locale); the
    // English one for a locale that has none.
    static std::string crossPromoPicture(const std::string& locale);

    DocAndroidLite(std::shared_ptr<kit::Runtime> runtime, EditionOptions options = {});
    ~DocAndroidLite() override;

    // The client made at start-up, or none when the platform has none.
    static std::shared_ptr<kit::CrossPromoClient> crossPromotion();

    void onDeactivate() override;
    const kit::EditionSettings& settings() const { return _settings; }
    const std::shared_ptr<kit::Sprite>& logo() const { return _logo; }

    void onContentDisplayed();
    void onContentDismissed();
    void onContentFailed();

protected:
    void construct() override;
    GameClass gameClass() const override;
    void unpauseGame() override;
    void initCrossPromotion();
    // The edition's own switches; the full edition changes these two.
    virtual bool lite() const { return true; }
    virtual std::string assetFolder() const { return ASSET_FOLDER; }
    // The start-up picture: the six mascots' colours on a white card, drawn here (no file needed).
    static std::shared_ptr<kit::Sprite> makeLogo();

    EditionOptions _options;
    kit::EditionSettings _settings;
    std::shared_ptr<kit::Sprite> _logo;
    std::shared_ptr<kit::CrossPromoClient> _crossPromo;  // created at most once, kept for the run
};

}  // namespace story
