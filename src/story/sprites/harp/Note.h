#pragma once
// One musical note of the harp: the growing game's flying note (a straight flight from where it is put,
// wobbling and growing over its first 20 frames, fading over the last fifth), carrying the flag of its present
// flight. Its arrival sends the remove-from-clock notice (its pool reports the arrival with the flag), clears
// the flag and leaves its parent.
#include <memory>

#include "story/sprites/grow/Note.h"

namespace story::harp {

class Note : public story::Note {
public:
    static std::shared_ptr<Note> create(std::shared_ptr<kit::DisplayObject> img);
    using story::Note::Note;

    bool unique = false;  // the flag of the present flight

    void dispose() override;  // the picture is disposed with the note

protected:
    void arrive() override;
};

}  // namespace story::harp
