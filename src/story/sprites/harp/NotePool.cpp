/*
 * Keeps the harp's notes in a rotating ring and turns each note's end notice into an EVT_ACTIVATE
 * that carries the note's flag. The flag is read while the notice is being sent, before the note
 * clears it. After dispose() the ring is empty and next() returns null.
 */
#include "story/sprites/harp/NotePool.h"

#include <string>
#include <vector>

#include "framework/evt/Events.h"
#include "framework/utils/RandomList.h"
#include "kit/display/Image.h"
#include "kit/runtime/Log.h"
#include "kit/textures/Texture.h"
#include "kit/textures/TextureAtlas.h"
#include "story/sprites/harp/Note.h"

namespace story::harp {

namespace {
const char* const KEY = "HarpNotePool";
constexpr double FALLBACK_W = 26, FALLBACK_H = 30;
}  // namespace

std::shared_ptr<NotePool> NotePool::create(const std::shared_ptr<kit::TextureAtlas>& atlas) {
    return std::make_shared<NotePool>(atlas);
}

NotePool::NotePool(const std::shared_ptr<kit::TextureAtlas>& atlas) {
    if (!atlas) kit::trace("NotePool > no atlas for the notes");
    std::vector<std::string> ids;
    // Six entries of each name go into the list, so one round of 12 draws holds both pictures
    // equally.
    for (int i = 0; i < 12; ++i) ids.push_back(i % 2 == 0 ? "note1" : "note2");
    framework::RandomList<std::string> cycle(ids);
    for (int i = 0; i < SIZE; ++i) {
        const std::string id = cycle.next().value_or("note1");
        auto texture = atlas ? atlas->getTexture(id) : nullptr;
        if (!texture) {
            if (atlas) kit::trace("NotePool > missing texture ", id);
            // A blank texture keeps the ring at 36 notes when a picture or the whole atlas is
            // missing.
            texture = kit::Texture::empty(FALLBACK_W, FALLBACK_H);
        }
        auto img = kit::Image::create(texture);
        img->setName(id);
        img->alignPivotToCentre();
        auto note = Note::create(img);
        // The note owns this listener, so a strong pointer to the note in it would keep the note
        // alive for good.
        std::weak_ptr<Note> weakNote = note;
        note->addEventListener(kit::Event::REMOVE_FROM_JUGGLER, this, KEY, [this, weakNote](kit::Event&) {
            auto n = weakNote.lock();
            dispatchEventWith(framework::Events::EVT_ACTIVATE, false, ActivateData{n && n->unique});
        });
        _vPool.push_back(note);
    }
}

NotePool::~NotePool() {
    // The listeners hold a raw pointer to the pool, and the notes may live on elsewhere.
    for (const auto& note : _vPool) note->removeListenersOf(this);
}

std::shared_ptr<Note> NotePool::next() {
    if (_vPool.empty()) return nullptr;
    auto note = _vPool.front();
    // The note goes to the back at once, flying or not, and returns after 36 calls.
    _vPool.pop_front();
    _vPool.push_back(note);
    return note;
}

void NotePool::dispose() {
    for (const auto& note : _vPool) {
        note->removeListenersOf(this);
        note->removeFromParent();
        note->dispose();
    }
    _vPool.clear();
}

}  // namespace story::harp
