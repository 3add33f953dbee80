#pragma once
// A developer screen for hearing how a loop joins its end to its start from two sources: the description's
// looped sound "beats" through the audio manager, and the class BeatsLoop of the sound library "loop_test"
// (a data file below "audio/"), played four times over.
#include <memory>
#include <string>

#include "framework/screens/ScreenBase.h"

namespace kit {
class Sound;
class SoundChannel;
}  // namespace kit

namespace story {

class SoundLibraryLoader;

class LoopTestScreen : public framework::ScreenBase {
public:
    static inline const std::string BEATS = "beats";
    static inline const std::string LIBRARY_FILE = "loop_test.pksl";  // below the audio folder
    static inline const std::string LOOP_CLASS = "story.audio.BeatsLoop";
    static constexpr int LOOP_PASSES = 4;

    LoopTestScreen(std::shared_ptr<kit::DisplayObjectContainer> parent, std::shared_ptr<framework::ScreenData> data);

    // Bound by name from the description.
    void onPlaySnd(kit::Event& event);
    void onLoadSnd(kit::Event& event);
    void onStopSnd(kit::Event& event);

    void dispose() override;

    bool loading() const { return _loader != nullptr; }
    const std::shared_ptr<kit::Sound>& librarySound() const { return _sound; }
    const std::shared_ptr<kit::SoundChannel>& libraryChannel() const { return _channel; }

private:
    void onSwfLoaded();
    void releaseLoader();
    // Stops the library sound and forgets it and its channel.
    void stopLibrarySound();

    std::shared_ptr<SoundLibraryLoader> _loader;
    std::shared_ptr<kit::Sound> _sound;
    std::shared_ptr<kit::SoundChannel> _channel;
};

}  // namespace story
