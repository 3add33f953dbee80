/*
 * Reads one file, keeps the parsed library and announces the outcome through report, either
 * deferred by the clock or at once. Three flags order the life of the object: a load is accepted
 * once, sounds are given only after a successful report, and unloading ends it for good.
 */
#include "story/audio/SoundLibraryLoader.h"

#include <span>

#include "framework/app/Assets.h"
#include "kit/audio/Sound.h"
#include "kit/core/Event.h"
#include "kit/core/Juggler.h"
#include "kit/runtime/Log.h"

namespace story {

void SoundLibraryLoader::load(const std::string& path) {
    if (_started || _unloaded) {
        kit::trace("SoundLibraryLoader - a loader runs one load; ignoring ", path);
        return;
    }
    _started = true;
    _path = path;
    bool ok = false;
    if (!framework::Assets::checkPath(path)) {
        kit::trace("SoundLibraryLoader - refused path outside the asset folder: ", path);
    } else if (auto bytes = framework::Assets::synchronousLoadFile(path); !bytes) {
        kit::trace("SoundLibraryLoader - cannot read ", path);
    } else {
        std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size());
        _library = kit::SoundLibrary::fromBytes(data, path);
        // An unreadable library has already been logged by the reader.
        ok = !_library.empty();
    }
    auto self = std::static_pointer_cast<SoundLibraryLoader>(weak_from_this().lock());
    // A loader not owned by a shared_ptr has no weak reference to give the delayed call, so it
    // reports at once, as it does without a clock.
    if (!_clock || !self) return report(ok);
    std::weak_ptr<SoundLibraryLoader> weak = self;
    _pending = _clock->delayCall(
        [weak, ok] {
            if (auto s = weak.lock()) s->report(ok);
        },
        0);
}

void SoundLibraryLoader::report(bool ok) {
    _pending.reset();
    if (_unloaded || _loaded) return;
    // Set before the dispatch, so that a listener to COMPLETE can call getDefinition straight
    // away.
    _loaded = ok;
    auto keep = weak_from_this().lock();  // a listener may drop the last owner
    dispatchEventWith(ok ? kit::Event::COMPLETE : IO_ERROR);
}

std::shared_ptr<kit::Sound> SoundLibraryLoader::getDefinition(const std::string& className) const {
    if (!_loaded) {
        kit::trace("SoundLibraryLoader - no library loaded for class ", className);
        return nullptr;
    }
    return _library.getSound(className);
}

void SoundLibraryLoader::unload() {
    if (_unloaded) return;
    _unloaded = true;
    // The clock needs the pointer to find the call, so the removal comes before the reset.
    if (_clock && _pending) _clock->remove(_pending.get());
    _pending.reset();
    _library = kit::SoundLibrary();
    _loaded = false;
}

}  // namespace story
