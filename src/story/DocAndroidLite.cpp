/*
 * Brings an edition up in a fixed order: shared switches, settings file, screens, logo, then the
 * cross-promotion client. The virtual lite and assetFolder supply what differs between editions.
 * The entry object owns the client, while other code reaches it through one weak pointer shared by
 * the whole process. After start-up the object passes frame events on to the client, and ends or
 * resumes the analytics session on deactivation and unpausing.
 */
#include "story/DocAndroidLite.h"

#include <filesystem>
#include <system_error>

#include "framework/Game.h"
#include "framework/app/AppData.h"
#include "framework/app/Assets.h"
#include "framework/app/Statics.h"
#include "kit/core/Event.h"
#include "kit/display/CrossPromoOverlay.h"
#include "kit/display/Quad.h"
#include "kit/display/Sprite.h"
#include "kit/runtime/Log.h"
#include "kit/runtime/Runtime.h"
#include "kit/display/Stage.h"
#include "kit/services/CrossPromoClient.h"
#include "story/PKData.h"
#include "story/PKStatics.h"
#include "story/PomkinYarnix.h"
#include "story/screens/ScreenManifest.h"

namespace story {

namespace {
// The client of the running edition; the title and end screens reach it here.
std::weak_ptr<kit::CrossPromoClient>& currentClient() {
    // One pointer for the process, made on first use. Being weak, it does not keep the client
    // alive: once the last owner lets go, lock gives null.
    static std::weak_ptr<kit::CrossPromoClient> client;
    return client;
}
}  // namespace

DocAndroidLite::DocAndroidLite(std::shared_ptr<kit::Runtime> runtime, EditionOptions options)
    : StartupAndroid(std::move(runtime)), _options(std::move(options)) {}

DocAndroidLite::~DocAndroidLite() {
    // The client may outlive this object if someone else holds it, so the listeners registered
    // with this as their owner are taken off here.
    if (auto client = currentClient().lock()) client->removeListenersOf(this);
}

std::shared_ptr<kit::CrossPromoClient> DocAndroidLite::crossPromotion() { return currentClient().lock(); }

// Must run once a shared pointer owns the object, not from the constructor: initCrossPromotion
// needs sharedFromThis, and a constructor's virtual calls would not reach the full edition's lite
// and assetFolder.
void DocAndroidLite::construct() {
    StartupAndroid::construct();
    PKStatics::LITE = lite();
    framework::Statics::HD = false;
    kit::trace("THIS ONE IS NOT HD!");
    framework::Statics::ASSET_FOLDER = assetFolder();
    // Has to come before initCrossPromotion, which takes the client's token and secret from these
    // settings.
    _settings = kit::EditionSettings::load(framework::Assets::assetRoot() / kit::EditionSettings::FILE_NAME);
    ScreenManifest::registerScreens();
    ScreenManifest::registerLiteScreens();
    _logo = makeLogo();
    showStartup(_logo);
    initCrossPromotion();
    // The native display root's accessibility: our drawing surface offers nothing to assistive technology.
}

framework::StartupAndroid::GameClass DocAndroidLite::gameClass() const {
    // Read when the root is made: the settings are loaded after the base's start-up has asked for the class.
    auto weak = weak_from_this();
    // The weak pointer lets the returned maker be stored without keeping the entry alive. If the
    // entry is gone by then, the game is made with its default arguments.
    return [weak]() -> std::shared_ptr<framework::Game> {
        auto self = std::dynamic_pointer_cast<const DocAndroidLite>(weak.lock());
        return self ? std::make_shared<PomkinYarnix>(self->_options, self->_settings) : std::make_shared<PomkinYarnix>();
    };
}

std::string DocAndroidLite::crossPromoPicture(const std::string& locale) {
    const std::string picture = "gfx/crosspromo/" + locale + "@2x.png";
    std::error_code error;
    // English is returned without looking for its file, which is what ends the recursion below: a
    // locale with no picture calls this once more and stops. With the error code given, a failed
    // check counts as no file instead of throwing.
    if (locale == PKStatics::ENGLISH || std::filesystem::exists(framework::Assets::getFile(picture), error))
        return picture;
    kit::trace("DocAndroidLite > no cross-promotion picture for ", locale, ": the English one");
    return crossPromoPicture(PKStatics::ENGLISH);
}

void DocAndroidLite::initCrossPromotion() {
    kit::trace("playerType :", playerType());
    // Languages chosen by the launcher replace the system's list entirely; the two are not merged.
    const std::string locale = PKData::detectLocale(
        _options.preferredLanguages.empty() ? PKData::systemPreferredLanguages() : _options.preferredLanguages);
    auto presenter = _options.crossPromoPresenter;
    if (!presenter) {
        auto rt = runtime();
        // The default overlay needs the runtime's stage and textures, so without a runtime no
        // client is made.
        if (!rt) return;
        presenter = std::make_shared<kit::CrossPromoOverlay>(rt->stage(), rt->textures());
    }
    auto client = kit::CrossPromoClient::create(_settings.getOr(kit::EditionSettings::CROSSPROMO_TOKEN, ""),
                                                _settings.getOr(kit::EditionSettings::CROSSPROMO_SECRET, ""),
                                                framework::Assets::getFile(crossPromoPicture(locale)), presenter);
    // On "Desktop" a client is kept even when it reports no support. A null client fails the first
    // test and is not asked anything.
    if (!(client && (client->isSupported() || playerType() == "Desktop"))) {
        kit::trace("extension works on iOS And Android only.");
        return;
    }
    currentClient() = client;
    // The entry owns the client and the client holds these listeners, so a shared pointer captured
    // in them would form a cycle and neither would be freed.
    std::weak_ptr<DocAndroidLite> weak = std::static_pointer_cast<DocAndroidLite>(sharedFromThis());
    client->addEventListener(kit::CrossPromoClient::SHOWN, this, "onContentDisplayed", [weak](kit::Event&) {
        if (auto self = weak.lock()) self->onContentDisplayed();
    });
    client->addEventListener(kit::CrossPromoClient::DISMISSED, this, "onContentDismissed", [weak](kit::Event&) {
        if (auto self = weak.lock()) self->onContentDismissed();
    });
    client->addEventListener(kit::CrossPromoClient::FAILED, this, "onContentFailed", [weak](kit::Event&) {
        if (auto self = weak.lock()) self->onContentFailed();
    });
    // The client's reports go out once per frame, whatever the animation clocks do.
    std::weak_ptr<kit::CrossPromoClient> weakClient = client;
    addEventListener(kit::Event::ENTER_FRAME, this, "crossPromoUpdate", [weakClient](kit::Event&) {
        if (auto c = weakClient.lock()) c->update();
    });
    // This is the owning reference; the frame listener and crossPromotion hold the client only
    // weakly.
    _crossPromo = client;
}

void DocAndroidLite::onContentDisplayed() { kit::trace("onContentDisplayed"); }
void DocAndroidLite::onContentDismissed() { kit::trace("onContentDismissed"); }
void DocAndroidLite::onContentFailed() { kit::trace("onContentFailed"); }

void DocAndroidLite::onDeactivate() {
    // There may be no player data yet, in which case only the base's handling runs.
    auto data = framework::AppData::inst().userDataAs<PKData>();
    if (data) data->endAnalyticsSession();
    StartupAndroid::onDeactivate();
}

void DocAndroidLite::unpauseGame() {
    // The session ended with the focus; events from here on belong to a new one.
    if (auto data = framework::AppData::inst().userDataAs<PKData>()) data->resumeAnalyticsSession();
    // The cast gives null when there is no root or it is another kind of game, and then nothing is
    // unpaused.
    if (auto game = std::dynamic_pointer_cast<PomkinYarnix>(root())) game->unpause();
}

std::shared_ptr<kit::Sprite> DocAndroidLite::makeLogo() {
    auto logo = kit::Sprite::create();
    logo->setName("startup_logo");
    // 180 x 60 pixels at scale 1, origin at its centre.
    auto card = kit::Quad::create(180, 60, 0xFFFFFF);
    card->setPosition(-90, -30);
    logo->addChild(card);
    const std::uint32_t colours[] = {0x5DBB46, 0xF28DB5, 0xF6D32D, 0xE5403A, 0x9B59B6, 0x3D8FE0};
    for (int i = 0; i < 6; ++i) {
        auto dot = kit::Quad::create(22, 22, colours[i]);
        // Squares 22 wide at steps of 29 leave gaps of 7. Their left edges run from -84 to -84 + 5
        // * 29 = 61, so the last ends at 83, within the card's right edge at 90; -11 is half their
        // height and centres them.
        dot->setPosition(-84 + i * 29, -11);
        logo->addChild(dot);
    }
    return logo;
}

}  // namespace story
