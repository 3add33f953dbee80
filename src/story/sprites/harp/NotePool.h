#pragma once
// The harp's 36 notes, made once from the textures "note1" and "note2" and handed out in turn; it reports
// each note's arrival ("onActivate") with the note's flag while the note still shows.
#include <deque>
#include <memory>

#include "kit/core/EventDispatcher.h"

namespace kit {
class TextureAtlas;
}

namespace story::harp {

class Note;

class NotePool : public kit::EventDispatcher {
public:
    static constexpr int SIZE = 36;
    // The data of "onActivate".
    struct ActivateData {
        bool unique = false;
    };

    static std::shared_ptr<NotePool> create(const std::shared_ptr<kit::TextureAtlas>& atlas);
    explicit NotePool(const std::shared_ptr<kit::TextureAtlas>& atlas);
    ~NotePool() override;

    std::shared_ptr<Note> next();
    void dispose();
    const std::deque<std::shared_ptr<Note>>& notes() const { return _vPool; }

private:
    std::deque<std::shared_ptr<Note>> _vPool;
};

}  // namespace story::harp
