/*
 * Gives the harp tests a common base for their rigs. The constructor fills both the layer and the
 * image table, a rig builds its sprites from that table and the clock, and run then moves both
 * forward. What record hears ends up in events, which names and timeOf read back.
 */
#pragma once
// The harp game's sprites on a hand-advanced clock, with stand-in pictures named as the description names
// them, and a log of the events they send with the clock's time.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kit/core/EventDispatcher.h"
#include "kit/core/Juggler.h"
#include "kit/display/Sprite.h"
#include "story/StoryTestSupport.h"
#include "story/sprites/DisplayTable.h"

namespace harptest {

struct HarpScene {
    std::shared_ptr<kit::Juggler> clock = kit::Juggler::create();
    std::shared_ptr<kit::Sprite> layer = kit::Sprite::create();
    story::DisplayTable images;
    double now = 0;
    std::vector<std::pair<std::string, double>> events;

    HarpScene() {
        add("head", -125, -100, 250, 270);
        // The three mouths differ in their y, and the giant's tests use these values to work out
        // where he places each one.
        add("mouth_open", -30, 20, 60, 30);
        add("mouth_relaxed", -30, 23.5, 60, 30);
        add("mouth_closed", -30, 27, 60, 30);
        for (const char* side : {"left", "right"}) {
            const std::string s = side;
            add("eye_brow_" + s, 0, 0, 44, 14);
            add("eye_white_" + s, -27, -27, 54, 54);
            add("eye_pupil_" + s, -12, -12, 24, 24);
            add("eye_shine_" + s, 2, 0, 10, 10);
            add("eye_lid_upper_" + s, 0, 0, 64, 60);
            add("eye_lid_lower_" + s, 0, 0, 64, 60);
        }
    }
    void add(const std::string& id, double x, double y, double w, double h) {
        auto p = storytest::picture(id, x, y, w, h);
        layer->addChild(p);
        images[id] = p;
    }
    // Frames of 1/fps seconds until the clock has run seconds more.
    void run(double seconds, int fps = 25) {
        // Rounds to the nearest whole frame, so a product just under a whole number loses none:
        // 0.36 s gives 9 frames, and 0.5 s gives 13, or 0.52 s.
        const int n = static_cast<int>(seconds * fps + 0.5);
        for (int i = 0; i < n; ++i) {
            // Moves before the clock does, so an event sent during a frame is logged with the time
            // at that frame's end.
            now += 1.0 / fps;
            clock->advanceTime(1.0 / fps);
        }
    }
    void record(kit::EventDispatcher& source, const std::vector<std::string>& types) {
        // Each listener keeps this scene's address, so a scene must not be copied or moved once it
        // records.
        for (const auto& type : types)
            source.addEventListener(type, [this, type](kit::Event&) { events.emplace_back(type, now); });
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : events) out.push_back(e.first);
        return out;
    }
    double timeOf(const std::string& type, int nth = 0) const {
        // The count goes down only on events of the right type: with nth = 1 the first match
        // lowers it to 0 and the second is returned. Logged times start at 0, so -1 can only mean
        // that there was no such event.
        for (const auto& e : events)
            if (e.first == type && nth-- == 0) return e.second;
        return -1;
    }
};

}  // namespace harptest
