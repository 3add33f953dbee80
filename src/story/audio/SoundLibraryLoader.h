#pragma once
// Loads one sound-library file (data only, see kit/audio/SOUNDLIB_FORMAT.md) from the asset folder and
// reports "complete" or "ioError" on a later step of its clock; the loaded library then gives sounds by
// class name.
#include <memory>
#include <string>

#include "kit/audio/SoundLibrary.h"
#include "kit/core/EventDispatcher.h"

namespace kit {
class DelayedCall;
class Juggler;
class Sound;
}  // namespace kit

namespace story {

class SoundLibraryLoader : public kit::EventDispatcher {
public:
    static inline const std::string IO_ERROR = "ioError";

    // The report comes on the next step of clock; without a clock it comes within load().
    explicit SoundLibraryLoader(std::shared_ptr<kit::Juggler> clock = nullptr) : _clock(std::move(clock)) {}

    // path is below the asset folder ("audio/loop_test.pksl"). A path leaving the asset folder, a missing
    // file or one that is not a sound library reports "ioError" (with a log line). One load per loader.
    void load(const std::string& path);
    bool loaded() const { return _loaded; }
    const std::string& path() const { return _path; }
    const kit::SoundLibrary& library() const { return _library; }
    // The sound of a class of the loaded library, or null (logged).
    std::shared_ptr<kit::Sound> getDefinition(const std::string& className) const;
    // Cancels a report still to come and drops the library; sounds made from it play on.
    void unload();

private:
    void report(bool ok);

    std::shared_ptr<kit::Juggler> _clock;
    std::shared_ptr<kit::DelayedCall> _pending;
    kit::SoundLibrary _library;
    std::string _path;
    bool _started = false;
    bool _loaded = false;
    bool _unloaded = false;
};

}  // namespace story
