/*
 * Plays, stops, mutes and fades the sounds of the current screen. Sounds are looked up by id, and
 * running channels are filed under a key: the id, or for speech a key made from the screen. Music
 * has a channel of its own outside that map, so stopping or fading all sounds leaves it alone.
 * While muted, channels run at volume 0 and the wanted volumes wait in _dMuteVols until the
 * unmute. Fades need the tweener; without it fadeSnd only logs.
 */
#include "framework/audio/SndMgr.h"

#include "framework/audio/SoundFade.h"
#include "framework/evt/Events.h"
#include "framework/screendata/AudioData.h"
#include "kit/audio/AudioEngine.h"
#include "kit/audio/Sound.h"
#include "kit/audio/SoundChannel.h"
#include "kit/core/Event.h"
#include "kit/core/Juggler.h"
#include "kit/runtime/Log.h"

namespace framework {

namespace {
// Together with the manager's address this name identifies the end listener, so it can be removed
// without storing a listener id.
const std::string END_LISTENER = "SndMgr.end";
}

SndMgr& SndMgr::inst() {
    static SndMgr mgr;
    return mgr;
}

// An entry with an empty path does not count, so an id listed that way is treated as if it were
// absent.
bool SndMgr::counts(const PathMap& map, const std::string& key) {
    auto it = map.find(key);
    return it != map.end() && !it->second.empty();
}

// ---- sounds of the screen -------------------------------------------------------------------------------

void SndMgr::fSetSounds(const SoundMap& sounds, const PathMap& carriedOver) {
    // The ids are collected first because forgetSound erases from the map being walked. Sounds
    // that are carried over keep both their entry and their running channel.
    std::vector<std::string> ids;
    for (const auto& [id, sound] : _dSounds)
        if (!counts(carriedOver, id)) ids.push_back(id);
    for (const auto& id : ids) {
        stopSndById(id);
        forgetSound(id);
    }
    for (const auto& [id, sound] : sounds) {
        if (sound)
            _dSounds[id] = sound;
        else
            _dSounds.erase(id);  // a raw file that could not be read: a later play finds no sound
    }
}

void SndMgr::fSetSounds(const SoundMap& sounds) {
    fClearSounds();
    for (const auto& [id, sound] : sounds) {
        if (sound)
            _dSounds[id] = sound;
        else
            _dSounds.erase(id);
    }
}

void SndMgr::fClearSounds(const PathMap& exceptions) {
    kit::trace("fClearSounds");
    for (const auto& [id, path] : exceptions)
        if (!path.empty()) kit::trace("* except: ", id, " : ", path);
    stopAllSnd(exceptions);
    std::vector<std::string> ids;
    for (const auto& [id, sound] : _dSounds)
        if (!counts(exceptions, id)) ids.push_back(id);
    for (const auto& id : ids) forgetSound(id);
}

// The stored mute volume goes too; otherwise a later sound with the same id could take it over at
// the unmute.
void SndMgr::forgetSound(const std::string& id) {
    _dSounds.erase(id);
    _dMuteVols.erase(id);
}

std::shared_ptr<kit::Sound> SndMgr::getSound(const std::string& id) const {
    auto it = _dSounds.find(id);
    return it == _dSounds.end() ? nullptr : it->second;
}

std::shared_ptr<kit::SoundChannel> SndMgr::channel(const std::string& key) const {
    auto it = soundchannels.find(key);
    return it == soundchannels.end() ? nullptr : it->second;
}

// ---- playing --------------------------------------------------------------------------------------------

std::shared_ptr<kit::SoundChannel> SndMgr::playSnd(const std::string& id, bool loop, double volume) {
    // A one-shot is dropped while muted, but a loop has to be running when the sound comes back.
    // With volume 0.6 it starts at 0, and 0.6 is stored for setMuted(false) to restore.
    if (muted()) {
        if (!loop) return nullptr;
        _dMuteVols[id] = kit::SoundChannel::clampVolume(volume);
        volume = 0;
    }
    auto sound = getSound(id);
    if (!sound) {
        kit::trace("SndMgr playSnd - Error - sound not found ", id);
        return nullptr;
    }
    auto channel = sound->play(0, loop ? LOOP_PASSES : 1, volume);
    if (!channel) {
        const std::string& error = kit::AudioEngine::inst().lastError();
        if (!error.empty()) kit::trace("Sound play error: ", error, " >> ", id);
        return nullptr;
    }
    return channel;
}

std::shared_ptr<kit::SoundChannel> SndMgr::playSndById(const std::string& id, bool loop, double volume) {
    // A loop would not end soon by itself, so the earlier channel is stopped before its record is
    // overwritten.
    if (loop) stopSndById(id);
    auto channel = playSnd(id, loop, volume);
    if (channel) soundchannels[id] = channel;  // a replaced one-shot plays on, out of reach
    return channel;
}

// Null means that nothing new was started, which is not always an error: the kind may be switched
// off, or the same music may already be playing.
std::shared_ptr<kit::SoundChannel> SndMgr::playSndByData(const AudioData& item) {
    if (item.isMusic()) {
        if (!musicEnabled) return nullptr;
        if (_currentMusic && _currentMusic->filePath() == item.filePath()) return nullptr;  // plays on
    } else if (!sfxEnabled) {
        return nullptr;
    }
    // Speech is filed by screen rather than by id, so a new line cuts off the one before it on the
    // same screen even when the ids differ.
    const std::string speechKey = SPEECH + item.screen;
    // These stops come before the start, so they happen even when nothing starts.
    if (item.isSpeech())
        stopSndById(speechKey);
    else if (item.isUnique())
        stopSndById(item.id());

    auto channel = playSnd(item.id(), item.looped(), item.volume());
    if (!channel) return nullptr;
    if (!item.looped()) listenForEnd(channel);
    if (item.isSpeech()) {
        soundchannels[speechKey] = channel;
    } else if (item.isMusic()) {
        // The old music is stopped only now that the new one has started, so a failed start leaves
        // it playing.
        if (_currentMusicChannel) {
            _currentMusicChannel->removeEventListener(kit::Event::SOUND_COMPLETE, this, END_LISTENER);
            _currentMusicChannel->stop();
        }
        _currentMusic = std::make_shared<AudioData>(item);
        _currentMusicChannel = channel;
        // playSnd stored the volume under the item's id, but setMuted looks up the music under its
        // own key, so it is stored here again.
        if (muted()) _dMuteVols[MUSIC_MUTE_KEY] = kit::SoundChannel::clampVolume(item.volume());
    } else {
        soundchannels[item.id()] = channel;  // an earlier channel of the id plays on, out of reach
    }
    return channel;
}

void SndMgr::listenForEnd(const std::shared_ptr<kit::SoundChannel>& channel) {
    // The channel holds this listener, so a strong pointer inside it would form a cycle and keep
    // the channel alive.
    std::weak_ptr<kit::SoundChannel> weak = channel;
    channel->addEventListener(kit::Event::SOUND_COMPLETE, this, END_LISTENER,
                              [this, weak](kit::Event&) { onChannelEnd(weak); });
}

void SndMgr::onChannelEnd(const std::weak_ptr<kit::SoundChannel>& weak) {
    // The local strong pointer keeps the channel alive while its records are dropped below.
    auto channel = weak.lock();
    if (!channel) return;
    channel->removeEventListener(kit::Event::SOUND_COMPLETE, this, END_LISTENER);
    channel->stop();
    dropRecordOf(channel.get());
    if (channel == _currentMusicChannel) {
        // A music one-shot that ended is no longer the current music, so the same music can play again.
        _currentMusicChannel.reset();
        _currentMusic.reset();
    }
}

// Searches by channel and not by key, because the key may already belong to a newer one. If
// one-shot A was replaced by B under the same id, the end of A finds no match and B stays filed.
void SndMgr::dropRecordOf(const kit::SoundChannel* channel) {
    for (auto it = soundchannels.begin(); it != soundchannels.end(); ++it) {
        if (it->second.get() == channel) {
            soundchannels.erase(it);
            return;
        }
    }
}

// ---- stopping -------------------------------------------------------------------------------------------

void SndMgr::stopSndById(const std::string& key) {
    // The fade goes first, and even when no channel is filed, since a fade can outlast the record
    // of a channel that ended by itself.
    cancelFade(key);
    auto it = soundchannels.find(key);
    if (it == soundchannels.end()) return;
    auto channel = it->second;
    soundchannels.erase(it);
    // Removed before the stop, so that a deliberate stop cannot be handled as a natural end.
    channel->removeEventListener(kit::Event::SOUND_COMPLETE, this, END_LISTENER);
    channel->stop();
}

void SndMgr::stopAllSnd(const PathMap& exceptions) {
    // Copied because stopSndById erases from soundchannels. Exceptions are compared with channel
    // keys, so speech is spared only when its speech key is listed.
    std::vector<std::string> keys;
    for (const auto& [key, channel] : soundchannels)
        if (!counts(exceptions, key)) keys.push_back(key);
    for (const auto& key : keys) stopSndById(key);
}

void SndMgr::stopMusic() {
    if (_currentMusicChannel) {
        _currentMusicChannel->removeEventListener(kit::Event::SOUND_COMPLETE, this, END_LISTENER);
        _currentMusicChannel->stop();
    }
    _currentMusicChannel.reset();
    _currentMusic.reset();
}

void SndMgr::stopSnds(const std::vector<std::shared_ptr<AudioData>>& items) {
    for (const auto& item : items) {
        if (!item) continue;
        if (item->isMusic())
            stopMusic();
        else
            stopSndById(item->id());
    }
}

// ---- volume, mute and fades -----------------------------------------------------------------------------

double SndMgr::logicalVolume(const std::string& key, const kit::SoundChannel& channel) const {
    // While muted the channel itself reports 0, so the stored volume is the meaningful one, or
    // full volume when none is stored.
    if (!muted()) return channel.volume();
    return muteVolume(key).value_or(1.0);
}

std::optional<double> SndMgr::muteVolume(const std::string& key) const {
    auto it = _dMuteVols.find(key);
    if (it == _dMuteVols.end()) return std::nullopt;
    return it->second;
}

std::shared_ptr<kit::SoundChannel> SndMgr::setVolume(const std::string& key, double volume) {
    auto ch = channel(key);
    if (!ch) return nullptr;
    // While muted the channel stays silent; the volume waits for the unmute.
    if (muted())
        _dMuteVols[key] = kit::SoundChannel::clampVolume(volume);
    else
        ch->setVolume(volume);
    return ch;
}

void SndMgr::setMuted(bool mute) {
    if (mute == muted()) return;  // a second mute would store the silent volumes as the ones to restore
    _muteVol = mute ? 0 : 1;
    auto apply = [&](const std::string& key, kit::SoundChannel& ch) {
        if (mute) {
            // A channel at 0.4 stores 0.4 and goes silent; the unmute reads 0.4 back. A channel
            // without a stored value returns at 1.0.
            _dMuteVols[key] = ch.volume();
            ch.setVolume(0);
        } else {
            ch.setVolume(muteVolume(key).value_or(1.0));
        }
    };
    for (auto& [key, ch] : soundchannels) apply(key, *ch);
    if (_currentMusicChannel) apply(MUSIC_MUTE_KEY, *_currentMusicChannel);
}

void SndMgr::cancelFade(const std::string& key) {
    auto it = _dFadingSounds.find(key);
    if (it == _dFadingSounds.end()) return;
    // This copy keeps the fade alive after the erase, for the removal from the tweener and the
    // dispose.
    auto fade = it->second;
    _dFadingSounds.erase(it);
    if (_tweener) _tweener->remove(fade.get());
    fade->dispose();
}

void SndMgr::fadeSnd(const std::string& key, double time, double target, DoneFn done) {
    if (!_tweener) {
        kit::trace("SndMgr > fadeSnd - tweener is null");
        return;
    }
    // One fade per key: a running one is cancelled before its successor is set up, so two fades
    // cannot pull at the same volume.
    cancelFade(key);
    auto ch = channel(key);
    if (!ch) {
        kit::trace("SndMgr > fadeSnd - no channel found for ", key);
        return;
    }
    std::weak_ptr<kit::SoundChannel> weak = ch;
    // The fade works on the logical volume, so it goes on during a mute. Halfway from 0.8 to 0 the
    // stored value is 0.4; an unmute at that point sets the channel to 0.4 and later steps write
    // to it directly.
    SoundFade::VolumeAccess access{
        [this, key, weak] {
            auto c = weak.lock();
            return c ? logicalVolume(key, *c) : 0.0;
        },
        [this, key, weak](double v) {
            auto c = weak.lock();
            if (!c) return;
            if (muted())
                _dMuteVols[key] = kit::SoundChannel::clampVolume(v);
            else
                c->setVolume(v);
        }};
    auto fade = SoundFade::create(ch, time, target, key, std::move(access));
    _dFadingSounds[key] = fade;
    // Weak because the fade holds the listener, and a strong pointer to itself would keep it alive
    // for good.
    std::weak_ptr<SoundFade> weakFade = fade;
    // The manager's own cleanup runs before the caller's done function.
    fade->addEventListener(Events::EVT_COMPLETE, [this, key, weakFade](kit::Event&) {
        if (auto f = weakFade.lock()) onFadeComplete(key, f);
    });
    if (done) fade->addEventListener(Events::EVT_COMPLETE, [done](kit::Event&) { done(); });
    _tweener->add(fade);
}

void SndMgr::onFadeComplete(const std::string& key, const std::shared_ptr<SoundFade>& fade) {
    auto ch = fade->channel();
    // Only a fade that ends in silence stops its channel; one that ends at 0.3 leaves it playing
    // and filed. stopSndById is not used here because it would dispose the fade in the middle of
    // its own completion event.
    if (ch && fade->volume() <= 0) {
        ch->removeEventListener(kit::Event::SOUND_COMPLETE, this, END_LISTENER);
        ch->stop();
        dropRecordOf(ch.get());
    }
    auto it = _dFadingSounds.find(key);
    // The key may already have a newer fade, so the entry is erased only when it is still this
    // one.
    if (it != _dFadingSounds.end() && it->second == fade) _dFadingSounds.erase(it);
}

void SndMgr::fadeOutAll() {
    std::vector<std::string> keys;
    for (const auto& [key, ch] : soundchannels) keys.push_back(key);
    for (const auto& key : keys) fadeSnd(key);
}

// ---- end handlers of owners -----------------------------------------------------------------------------

void SndMgr::bindOwned(const std::shared_ptr<kit::SoundChannel>& channel, const void* key,
                       std::weak_ptr<void> owner, kit::Listener fn) {
    if (!channel || !fn) return;
    // Bindings of channels that no longer exist are swept out at each new bind, so the map does
    // not keep growing.
    for (auto it = _ownedBindings.begin(); it != _ownedBindings.end();)
        it = it->second.channel.expired() ? _ownedBindings.erase(it) : std::next(it);
    auto id = channel->addEventListener(kit::Event::SOUND_COMPLETE, [owner, fn](kit::Event& e) {
        auto alive = owner.lock();  // held for the call: the owner may drop itself inside its handler
        if (alive) fn(e);
    });
    _ownedBindings.emplace(key, OwnedBinding{channel, id});
}

// The key is only compared, not dereferenced. Channels that are already gone need no removal, but
// their entries are erased as well.
void SndMgr::unbindOwned(const void* key) {
    auto [first, last] = _ownedBindings.equal_range(key);
    for (auto it = first; it != last; ++it) {
        if (auto ch = it->second.channel.lock())
            ch->removeEventListener(kit::Event::SOUND_COMPLETE, it->second.listener);
    }
    _ownedBindings.erase(first, last);
}

// ---- exit -----------------------------------------------------------------------------------------------

void SndMgr::dispose() {
    stopAllSnd();
    stopMusic();
    // Catches the fades that stopAllSnd did not reach because their channel was no longer filed.
    // They are moved out first so that the loop does not depend on the member map, and the tweener
    // is released only after they have been taken off it.
    auto fades = std::move(_dFadingSounds);
    _dFadingSounds.clear();
    for (auto& [key, fade] : fades) {
        if (_tweener) _tweener->remove(fade.get());
        fade->dispose();
    }
    for (auto& [key, binding] : _ownedBindings)
        if (auto ch = binding.channel.lock()) ch->removeEventListener(kit::Event::SOUND_COMPLETE, binding.listener);
    _ownedBindings.clear();
    soundchannels.clear();
    _tweener.reset();
    // Nothing is used after this at exit; the clean state also lets tests start afresh.
    _dSounds.clear();
    _dMuteVols.clear();
    _muteVol = 1;
    musicEnabled = true;
    sfxEnabled = true;
}

}  // namespace framework
