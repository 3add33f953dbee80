/*
 * Adds a per-flight flag to the base note, cleared only after the base arrival, so listeners to
 * the end notice can still read it.
 */
#include "story/sprites/harp/Note.h"

namespace story::harp {

std::shared_ptr<Note> Note::create(std::shared_ptr<kit::DisplayObject> img) {
    auto note = std::make_shared<Note>(std::move(img));
    if (note->img()) note->addChild(note->img());
    return note;
}

void Note::arrive() {
    story::Note::arrive();
    unique = false;
}

void Note::dispose() {
    if (!isDisposed() && img()) removeChild(img().get(), true);
    story::Note::dispose();
}

}  // namespace story::harp
