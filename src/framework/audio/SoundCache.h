#pragma once
// Decoded sounds kept between screen loads, by file path, so that a sound that comes back (a shared jingle,
// a screen's music on a later visit) is not decoded again. Keeps the most recently used sounds up to a byte
// budget; a sound still held elsewhere (playing, or in the audio manager) is found even past the budget.
#include <cstddef>
#include <list>
#include <map>
#include <memory>
#include <string>

namespace kit {
class Sound;
}

namespace framework {

class SoundCache {
public:
    static constexpr std::size_t DEFAULT_BUDGET = 32u * 1024u * 1024u;
    explicit SoundCache(std::size_t budgetBytes = DEFAULT_BUDGET) : _budget(budgetBytes) {}

    // The sound decoded from path, or null.
    std::shared_ptr<kit::Sound> find(const std::string& path);
    // Keeps sound under path (an empty sound is not kept: a failed file is tried again).
    void put(const std::string& path, const std::shared_ptr<kit::Sound>& sound);
    void clear();

    std::size_t keptBytes() const { return _bytes; }

private:
    struct Kept {
        std::string path;
        std::shared_ptr<kit::Sound> sound;
        std::size_t bytes;
    };
    void touch(std::list<Kept>::iterator it);
    void trim();

    std::size_t _budget;
    std::size_t _bytes = 0;
    std::list<Kept> _recent;  // most recent first
    std::map<std::string, std::list<Kept>::iterator> _byPath;
    std::map<std::string, std::weak_ptr<kit::Sound>> _known;  // every sound put, alive or not
};

}  // namespace framework
