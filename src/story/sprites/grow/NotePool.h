#pragma once
// The ring of notes the growing game's beans sing: made once from the twelve note pictures (three of each,
// in one shuffled order) and handed out in turn. It relays each note's end as "onActivate".
#include <deque>
#include <memory>
#include <vector>

#include "kit/core/EventDispatcher.h"

namespace kit {
class TextureAtlas;
}

namespace story {

class Note;

class NotePool : public kit::EventDispatcher {
public:
    static constexpr int NAMES = 12;  // "note_1" .. "note_12"
    static constexpr int SIZE = 36;

    static std::shared_ptr<NotePool> create(const std::shared_ptr<kit::TextureAtlas>& atlas);
    explicit NotePool(const std::shared_ptr<kit::TextureAtlas>& atlas);
    ~NotePool() override;
    NotePool(const NotePool&) = delete;
    NotePool& operator=(const NotePool&) = delete;

    // The note at the front, moved to the back.
    std::shared_ptr<Note> next();
    // Ends every note's flight, in ring order; each end is relayed.
    void reset();
    void dispose();

    // The ring as it stands, front first.
    std::vector<std::shared_ptr<Note>> notes() const { return {_vPool.begin(), _vPool.end()}; }

private:
    std::deque<std::shared_ptr<Note>> _vPool;
};

}  // namespace story
