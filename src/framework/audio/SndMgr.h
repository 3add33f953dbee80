#pragma once
// The one audio manager: the current screen's sounds by id, the channels it can reach again by id, the
// music channel, fades on the main clock, one mute switch, and the looped sounds that run on from one
// screen into the next.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/core/EventDispatcher.h"
#include "kit/core/Tween.h"

namespace kit {
class Juggler;
class Sound;
class SoundChannel;
}  // namespace kit

namespace framework {

class AudioData;
class SoundFade;

class SndMgr {
public:
    using SoundMap = std::map<std::string, std::shared_ptr<kit::Sound>>;
    using PathMap = std::map<std::string, std::string>;  // sound id -> file path (carry-over maps, exceptions)
    using DoneFn = std::function<void()>;

    static inline const std::string SPEECH = "internal.speech";
    // Where the music channel's volume waits for the unmute (the music channel is not among the records).
    static inline const std::string MUSIC_MUTE_KEY = "internal.music";
    static constexpr int LOOP_PASSES = 999;

    static SndMgr& inst();

    // The clock fades run on: the main animation clock, set once by the root object.
    void setJuggler(std::shared_ptr<kit::Juggler> juggler) { _tweener = std::move(juggler); }
    const std::shared_ptr<kit::Juggler>& juggler() const { return _tweener; }

    // Drops the old sounds that do not carry over (all of them without a map), then takes the new ones.
    void fSetSounds(const SoundMap& sounds, const PathMap& carriedOver);
    void fSetSounds(const SoundMap& sounds);
    void setSounds(const SoundMap& sounds) { fSetSounds(sounds); }
    // Stops and forgets everything but the exceptions.
    void fClearSounds(const PathMap& exceptions = {});
    std::shared_ptr<kit::Sound> getSound(const std::string& id) const;

    // A bare id, as sprites and game screens play: loops (999 passes) restart instead of doubling.
    std::shared_ptr<kit::SoundChannel> playSndById(const std::string& id, bool loop = false, double volume = 1);
    // A description item with its loop, volume, music, speech and unique rules.
    std::shared_ptr<kit::SoundChannel> playSndByData(const AudioData& item);

    bool isPlaying(const std::string& key) const { return soundchannels.count(key) != 0; }
    // The channel recorded under key, or null.
    std::shared_ptr<kit::SoundChannel> channel(const std::string& key) const;
    void stopSndById(const std::string& key);
    void stopAllSnd(const PathMap& exceptions = {});
    void stopMusic();
    void stopSnds(const std::vector<std::shared_ptr<AudioData>>& items);

    // Sets the volume of the channel recorded under key at once; while muted only the volume it gets back
    // on unmute changes. Null when nothing is recorded under key.
    std::shared_ptr<kit::SoundChannel> setVolume(const std::string& key, double volume);
    void fadeSnd(const std::string& key, double time = 1, double target = 0, DoneFn done = {});
    void fadeOutAll();
    bool hasFade(const std::string& key) const { return _dFadingSounds.count(key) != 0; }

    bool muted() const { return _muteVol == 0; }
    void setMuted(bool muted);
    // The volume a channel under key gets back on unmute, when one is stored.
    std::optional<double> muteVolume(const std::string& key) const;

    const std::shared_ptr<const AudioData>& currentMusic() const { return _currentMusic; }
    const std::shared_ptr<kit::SoundChannel>& currentMusicChannel() const { return _currentMusicChannel; }

    // Runs fn on the channel's "soundComplete" only while owner is alive and has not called
    // unbindSoundComplete: a screen binds its items' end handlers here and unbinds them in its dispose.
    template <class T>
    void bindSoundComplete(const std::shared_ptr<kit::SoundChannel>& channel, const std::shared_ptr<T>& owner,
                           kit::Listener fn) {
        bindOwned(channel, kit::Tween::identityOf(owner.get()), std::weak_ptr<void>(owner), std::move(fn));
    }
    template <class T>
    void unbindSoundComplete(const T* owner) {
        unbindOwned(kit::Tween::identityOf(owner));
    }

    // At application exit: stops everything and drops the channel table and the clock.
    void dispose();

    bool musicEnabled = true;  // off: music items are not played
    bool sfxEnabled = true;    // off: other description items are not played

private:
    SndMgr() = default;
    std::shared_ptr<kit::SoundChannel> playSnd(const std::string& id, bool loop, double volume);
    void listenForEnd(const std::shared_ptr<kit::SoundChannel>& channel);
    void onChannelEnd(const std::weak_ptr<kit::SoundChannel>& weak);
    void dropRecordOf(const kit::SoundChannel* channel);
    void cancelFade(const std::string& key);
    void onFadeComplete(const std::string& key, const std::shared_ptr<SoundFade>& fade);
    void forgetSound(const std::string& id);
    double logicalVolume(const std::string& key, const kit::SoundChannel& channel) const;
    void bindOwned(const std::shared_ptr<kit::SoundChannel>& channel, const void* key, std::weak_ptr<void> owner,
                   kit::Listener fn);
    void unbindOwned(const void* key);
    static bool counts(const PathMap& map, const std::string& key);

    SoundMap _dSounds;
    std::map<std::string, std::shared_ptr<kit::SoundChannel>> soundchannels;
    std::map<std::string, std::shared_ptr<SoundFade>> _dFadingSounds;
    std::shared_ptr<const AudioData> _currentMusic;
    std::shared_ptr<kit::SoundChannel> _currentMusicChannel;
    std::shared_ptr<kit::Juggler> _tweener;
    double _muteVol = 1;
    std::map<std::string, double> _dMuteVols;

    struct OwnedBinding {
        std::weak_ptr<kit::SoundChannel> channel;
        kit::ListenerId listener = 0;
    };
    std::multimap<const void*, OwnedBinding> _ownedBindings;
};

}  // namespace framework
