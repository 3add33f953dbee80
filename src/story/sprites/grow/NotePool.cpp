/*
 * Builds a fixed ring of notes and hands them out by rotation, so no note is created during play.
 * Each note's end notice is passed on as the pool's own EVT_ACTIVATE, without saying which note it
 * was. Once dispose() has emptied the ring, next() returns null.
 */
#include "story/sprites/grow/NotePool.h"

#include <string>

#include "framework/evt/Events.h"
#include "framework/utils/RandomList.h"
#include "kit/display/Image.h"
#include "kit/runtime/Log.h"
#include "kit/textures/Texture.h"
#include "kit/textures/TextureAtlas.h"
#include "story/sprites/grow/Note.h"

namespace story {

namespace {
const char* const END_KEY = "NotePool.end";
constexpr double FALLBACK_W = 26, FALLBACK_H = 30;
}  // namespace

std::shared_ptr<NotePool> NotePool::create(const std::shared_ptr<kit::TextureAtlas>& atlas) {
    return std::make_shared<NotePool>(atlas);
}

NotePool::NotePool(const std::shared_ptr<kit::TextureAtlas>& atlas) {
    if (!atlas) kit::trace("NotePool > no atlas for the notes");
    std::vector<std::string> names;
    for (int k = 1; k <= NAMES; ++k) names.push_back("note_" + std::to_string(k));
    framework::RandomList<std::string> cycle(names);
    for (int i = 0; i < SIZE; ++i) {
        const std::string name = cycle.next().value_or("note_1");
        auto texture = atlas ? atlas->getTexture(name) : nullptr;
        if (!texture) {
            if (atlas) kit::trace("NotePool > missing texture ", name);
            // A blank texture stands in for a missing picture, so the ring still gets its full 36
            // notes.
            texture = kit::Texture::empty(FALLBACK_W, FALLBACK_H);
        }
        auto img = kit::Image::create(texture);
        img->setName(name);
        img->alignPivotToCentre();
        auto note = Note::create(img);
        note->addEventListener(kit::Event::REMOVE_FROM_JUGGLER, this, END_KEY,
                               [this](kit::Event&) { dispatchEventWith(framework::Events::EVT_ACTIVATE); });
        _vPool.push_back(note);
    }
}

NotePool::~NotePool() {
    // Notes are shared and may outlive the pool, while their listeners hold a raw pointer to it.
    for (const auto& note : _vPool) note->removeListenersOf(this);
}

// A note comes round again after 36 calls, even if it is still flying; its flyTo() then drops the
// old flight.
std::shared_ptr<Note> NotePool::next() {
    if (_vPool.empty()) return nullptr;
    auto note = _vPool.front();
    _vPool.pop_front();
    _vPool.push_back(note);
    return note;
}

void NotePool::reset() {
    const auto ring = notes();  // a listener may not change the ring's order under the loop
    // Idle notes send their notice as well, so a full ring relays 36 events.
    for (const auto& note : ring) note->reset();
}

void NotePool::dispose() {
    for (const auto& note : _vPool) {
        note->removeListenersOf(this);
        note->removeFromParent();
        note->dispose();
    }
    _vPool.clear();
}

}  // namespace story
