/*
 * Brings the story up in stages and replays the current screen after a pause. First the progress
 * data is made and analytics started; once the stage is ready, the transition picture is
 * requested, and its arrival builds the atlas, hands it to the progress data and only then runs
 * the inherited setup and the first screen. A null texture or an unreadable atlas file does not
 * stop that chain. The callbacks hold weak references, so the object must be owned by a shared_ptr
 * and is not kept alive by a pending load.
 */
#include "story/PomkinYarnix.h"

#include "framework/app/AppData.h"
#include "framework/app/Assets.h"
#include "framework/app/Statics.h"
#include "framework/evt/Events.h"
#include "framework/screendata/GfxPath.h"
#include "framework/screens/IScreen.h"
#include "framework/screens/ScreenMgr.h"
#include "kit/core/Event.h"
#include "kit/display/Stage.h"
#include "kit/runtime/Log.h"
#include "kit/runtime/Runtime.h"
#include "kit/services/AnalyticsClient.h"
#include "kit/textures/Texture.h"
#include "kit/textures/TextureAtlas.h"
#include "kit/xml/XmlDocument.h"
#include "story/GameTable.h"
#include "story/PKData.h"
#include "story/PKStatics.h"
#include "story/screens/YarnixScreenBase.h"
#include "story/transition/PKTransition.h"

namespace story {

PomkinYarnix::PomkinYarnix(EditionOptions options, kit::EditionSettings settings)
    : _options(std::move(options)), _settings(std::move(settings)) {}

PomkinYarnix::~PomkinYarnix() { framework::Assets::removeLoadListener(this); }

void PomkinYarnix::construct() {
    Game::construct();
    kit::trace("******** POMKINS ********");
    PKData::Options o;
    o.preferredLanguages =
        _options.preferredLanguages.empty() ? PKData::systemPreferredLanguages() : _options.preferredLanguages;
    o.storeFolder = _options.dataFolder;
    if (!_options.dataFolder.empty())
        o.analytics = std::make_shared<kit::AnalyticsClient>(_options.dataFolder / kit::AnalyticsClient::FILE_NAME);
    // PKData reads the save and clear switches in its constructor, so the values set before this
    // line decide whether the store is opened or erased; the release values further down govern
    // later saves and the cheats.
    auto data = std::make_shared<PKData>(std::move(o));
    framework::AppData::inst().userData = data;
    // Every run is a release run.
    if (framework::AppData::inst().releaseBuild) PKStatics::forceReleaseSwitches();
    data->startAnalyticsSession(_settings, framework::AppData::ANDROID);
    // The full edition grows game by game: a game completed before its successor shipped unlocks it now.
    // (Both editions share the store, and the Lite edition's last game leads to the end screen.)
    if (!PKStatics::LITE) {
        std::vector<std::string> order;
        // The list holds only shipped games, so gaps close up: if the third game is not shipped, a
        // completed second one unlocks the fourth.
        for (const auto& row : GameTable::shipped(false)) order.push_back(row.id);
        data->unlockAfterCompleted(order);
    }
}

void PomkinYarnix::onStageReady() {
    runtime().removeEventListener(kit::Event::ROOT_CREATED, this, "onStageReady");
    std::weak_ptr<PomkinYarnix> weak = std::static_pointer_cast<PomkinYarnix>(sharedFromThis());
    // The listener is in place before the load is requested, so a load that finishes at once is
    // still heard.
    framework::Assets::addLoadListener(this, [weak](kit::Event&) {
        if (auto self = weak.lock()) self->onImageLoaded();
    });
    framework::Assets::fLoadImage(framework::GfxPath::setPath(TRANSITION_IMAGE));
}

std::shared_ptr<kit::XmlDocument> PomkinYarnix::getXML(const std::string& path) {
    auto text = framework::Assets::synchronousLoadFile(path);
    if (!text) {
        kit::trace("PomkinYarnix getXML > cannot read: ", path);
        return nullptr;
    }
    auto doc = std::make_shared<kit::XmlDocument>();
    auto result = doc->parse(*text);
    if (!result.ok) {
        kit::trace("PomkinYarnix getXML > cannot parse: ", path, ": ", result.description);
        return nullptr;
    }
    return doc;
}

void PomkinYarnix::onImageLoaded() {
    // Assets is shared with the rest of the program, so the listener goes first; a later image
    // load could otherwise run setup again.
    framework::Assets::removeLoadListener(this);
    auto texture = framework::Assets::fGetLoadedTexture();
    // The XML path needs GFX_FOLDER in front, while fLoadImage was given the picture's path
    // without it.
    const std::string xmlPath = framework::Statics::GFX_FOLDER + framework::GfxPath::setPath(TRANSITION_XML);
    auto text = framework::Assets::synchronousLoadFile(xmlPath);
    if (texture && text) {
        _atlas = kit::TextureAtlas::create(texture, *text, xmlPath);
    } else {
        // Screen changes still work: the loading cover is plain white.
        kit::trace("PomkinYarnix > transition atlas missing: ",
                   texture ? xmlPath : framework::Statics::GFX_FOLDER + framework::GfxPath::setPath(TRANSITION_IMAGE),
                   "; loading transitions show no pictures");
    }
    framework::Assets::fUnload();
    // Handed over before setup, so that the atlas is there for the first loading transition.
    if (auto data = framework::AppData::inst().userDataAs<PKData>()) data->loadAtlas = _atlas;
    setup();
    loadFirstScreen();
}

std::shared_ptr<framework::ITransitionFactory> PomkinYarnix::getTransitionFactory() {
    // Without an atlas the factory gets a null icon instead of a picture.
    return std::make_shared<PKTransition>(_atlas ? _atlas->getTexture("load_icon") : nullptr);
}

void PomkinYarnix::createScreenMgr() {
    Game::createScreenMgr();
    // The base listens already; a listener is held once, so this changes nothing.
    std::weak_ptr<PomkinYarnix> weak = std::static_pointer_cast<PomkinYarnix>(sharedFromThis());
    if (_screenMgr)
        _screenMgr->addEventListener(framework::Events::EVT_ASSETS_LOADED, this, "onScreenLoaded", [weak](kit::Event&) {
            if (auto self = weak.lock()) self->onScreenLoaded();
        });
}

void PomkinYarnix::onScreenLoaded() {
    Game::onScreenLoaded();
    // Set after the base's own step, so black is the colour that remains.
    runtime().stage()->setColor(0x000000);
}

void PomkinYarnix::unpause() {
    kit::trace("PomkinYarnix unpause");
    // The return to the foreground can come before the transition picture has loaded, when no
    // screen manager exists yet.
    if (!_screenMgr) return;
    // Replaying the leaving screen under a transition would restart what it just shut down.
    if (_screenMgr->navigating()) {
        kit::trace("PomkinYarnix unpause > a screen change is under way: nothing to replay");
        return;
    }
    auto screen = std::dynamic_pointer_cast<YarnixScreenBase>(_screenMgr->getCurrentScreen());
    if (screen) screen->onReplayLB(nullptr);
}

}  // namespace story
