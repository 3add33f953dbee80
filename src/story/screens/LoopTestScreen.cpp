#include "story/screens/LoopTestScreen.h"

#include "framework/app/Statics.h"
#include "framework/audio/SndMgr.h"
#include "kit/audio/Sound.h"
#include "kit/audio/SoundChannel.h"
#include "kit/core/Event.h"
#include "kit/runtime/Log.h"
#include "story/audio/SoundLibraryLoader.h"

namespace story {

namespace {
const std::string KEY = "LoopTestScreen";
}

LoopTestScreen::LoopTestScreen(std::shared_ptr<kit::DisplayObjectContainer> parent,
                               std::shared_ptr<framework::ScreenData> data)
    : ScreenBase(std::move(parent), std::move(data)) {
    registerHandler("onPlaySnd", &LoopTestScreen::onPlaySnd);
    registerHandler("onLoadSnd", &LoopTestScreen::onLoadSnd);
    registerHandler("onStopSnd", &LoopTestScreen::onStopSnd);
}

void LoopTestScreen::onPlaySnd(kit::Event&) {
    kit::trace("onPlaySnd");
    // The audio manager lets an item's earlier channel play on out of reach; a looped one would never stop.
    stopSndById(BEATS);
    playSndById(BEATS);
}

void LoopTestScreen::onLoadSnd(kit::Event&) {
    // A second tap starts over: the earlier library sound would otherwise play on out of reach.
    stopLibrarySound();
    releaseLoader();
    _loader = std::make_shared<SoundLibraryLoader>(juggler);
    std::weak_ptr<LoopTestScreen> weak = std::static_pointer_cast<LoopTestScreen>(sharedFromThis());
    _loader->addEventListener(kit::Event::COMPLETE, this, KEY, [weak](kit::Event&) {
        if (auto self = weak.lock()) self->onSwfLoaded();
    });
    // A file that does not load leaves the screen idle; the loader has logged why.
    _loader->addEventListener(SoundLibraryLoader::IO_ERROR, this, KEY, [weak](kit::Event&) {
        if (auto self = weak.lock()) self->releaseLoader();
    });
    // The audio folder of the edition's asset folder.
    _loader->load(framework::Statics::AUDIO_FOLDER + LIBRARY_FILE);
}

void LoopTestScreen::onSwfLoaded() {
    if (!_loader) return;
    auto sound = _loader->getDefinition(LOOP_CLASS);
    if (sound) {
        kit::trace("onSwfLoaded ", LOOP_CLASS);
        _sound = sound;
        _channel = _sound->play(0, LOOP_PASSES);
        if (_channel) {
            std::weak_ptr<LoopTestScreen> weak = std::static_pointer_cast<LoopTestScreen>(sharedFromThis());
            std::weak_ptr<kit::SoundChannel> weakChannel = _channel;
            _channel->addEventListener(kit::Event::SOUND_COMPLETE, this, KEY, [weak, weakChannel](kit::Event&) {
                auto self = weak.lock();
                if (!self || self->_channel != weakChannel.lock()) return;
                self->_channel->removeListenersOf(self.get());
                self->_channel.reset();
                self->_sound.reset();
            });
        }
    }
    releaseLoader();
}

void LoopTestScreen::onStopSnd(kit::Event&) {
    if (_sound) {
        stopLibrarySound();
        releaseLoader();
    }
    framework::SndMgr::inst().stopSndById(BEATS);
}

void LoopTestScreen::stopLibrarySound() {
    if (_channel) {
        _channel->removeListenersOf(this);
        _channel->stop();
    }
    _channel.reset();
    _sound.reset();
}

void LoopTestScreen::releaseLoader() {
    if (!_loader) return;
    auto loader = std::move(_loader);
    loader->removeListenersOf(this);
    loader->unload();
}

void LoopTestScreen::dispose() {
    if (isDisposed()) return;
    // The library sound is the screen's own, not the audio manager's: it goes with the screen.
    stopLibrarySound();
    releaseLoader();
    ScreenBase::dispose();
}

}  // namespace story
