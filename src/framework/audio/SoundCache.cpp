/*
 * One recency list holds sounds strongly and counts their bytes against the budget, while a weak
 * index still finds a sound that something else keeps alive. A found or newly put sound goes to
 * the front, and trimming drops from the back. The path index stores iterators into the list, so
 * entries join and leave both together.
 */
#include "framework/audio/SoundCache.h"

#include "kit/audio/Sound.h"

namespace framework {

std::shared_ptr<kit::Sound> SoundCache::find(const std::string& path) {
    if (auto it = _byPath.find(path); it != _byPath.end()) {
        auto sound = it->second->sound;
        touch(it->second);
        return sound;
    }
    auto known = _known.find(path);
    if (known == _known.end()) return nullptr;
    auto sound = known->second.lock();
    if (!sound) {
        _known.erase(known);
        return nullptr;
    }
    put(path, sound);  // in use again: among the recent ones
    return sound;
}

void SoundCache::put(const std::string& path, const std::shared_ptr<kit::Sound>& sound) {
    if (!sound || sound->isEmpty()) return;
    if (auto it = _byPath.find(path); it != _byPath.end()) {
        // Without this a path put twice would be counted twice.
        _bytes -= it->second->bytes;
        _recent.erase(it->second);
        _byPath.erase(it);
    }
    _known[path] = sound;
    _recent.push_front({path, sound, sound->byteSize()});
    _byPath[path] = _recent.begin();
    _bytes += _recent.front().bytes;
    trim();
}

// Splicing relinks the node without copying it, so the iterator stored in _byPath stays valid.
void SoundCache::touch(std::list<Kept>::iterator it) { _recent.splice(_recent.begin(), _recent, it); }

void SoundCache::trim() {
    // The newest stays even when it alone is over the budget.
    while (_bytes > _budget && _recent.size() > 1) {
        // last refers into the list node, so its bytes and path are used before pop_back destroys
        // it.
        const Kept& last = _recent.back();
        _bytes -= last.bytes;
        _byPath.erase(last.path);
        _recent.pop_back();
    }
}

void SoundCache::clear() {
    _recent.clear();
    _byPath.clear();
    _known.clear();
    _bytes = 0;
}

}  // namespace framework
