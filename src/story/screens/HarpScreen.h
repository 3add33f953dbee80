/*
 * Declares the screen that owns the strings, notes, giant, blanket and outro and passes events
 * between them. The pieces report through listeners, nearly all wrapped by weakly, and the screen
 * keeps just the counters, timers and note path that link one piece to the next.
 */
#pragma once
// Game 12, taking the harp: the child strokes the harp's five strings; quick runs make chords whose notes fly
// to the drowsy giant, and every third chord's note that lands makes him doze a stage deeper. Once he sleeps
// and nobody touches him for five seconds, the Pomkins carry the harp off. A touch on his head wakes him.
#include <memory>
#include <string>

#include "framework/utils/ItemList.h"
#include "kit/core/Tween.h"
#include "kit/display/Quad.h"
#include "kit/geom/Point.h"
#include "story/screens/YarnixScreenBase.h"
#include "story/sprites/harp/Note.h"
#include "story/sprites/harp/NotePool.h"
#include "story/sprites/harp/OutroAnimation.h"
#include "story/sprites/harp/Wires.h"
#include "story/sprites/harp/giant/Blanket.h"
#include "story/sprites/harp/giant/Giant.h"

namespace story {

// The pieces are made in initScreen, except the outro, which waits for its skeleton. Until then,
// in layout mode and after dispose, their getters return null.
class HarpScreen : public YarnixScreenBase {
public:
    static constexpr int CHORDS_PER_SLEEP = 3;
    // All in seconds. A burst lasts 1 and may start a note every 0.2, and the countdown to the
    // outro takes 5.
    static constexpr double NOTE_TOTAL_TIME = 1, NOTE_STEP_TIME = 0.2, SING_MOUTH_TIME = 1, END_SLEEP_TIME = 5;
    static constexpr double COMPLETE_DELAY = 0.5;

    HarpScreen(std::shared_ptr<kit::DisplayObjectContainer> parent, std::shared_ptr<framework::ScreenData> data);

    void advanceTime(double time) override;
    void onReplay(kit::Event* event) override;
    void dispose() override;
    void onBonesTextureParsed(kit::Event& event) override;

    const std::shared_ptr<harp::Giant>& giant() const { return _giant; }
    harp::Blanket* blanket() const { return _blanket.get(); }
    const std::shared_ptr<harp::Wires>& wires() const { return _wires; }
    const std::shared_ptr<harp::NotePool>& notePool() const { return _notePool; }
    const std::shared_ptr<harp::OutroAnimation>& outro() const { return _outro; }
    bool showingNotes() const { return _showNotes; }
    int chordsCounter() const { return _chordsCounter; }
    // True from the moment the giant falls asleep until a touch, a replay or the end of the
    // countdown clears the timer.
    bool countdownRunning() const { return _endSleepTween != nullptr; }
    const kit::Point& noteStartPoint() const { return _noteStartPoint; }
    const kit::Point& noteEndPoint() const { return _noteEndPoint; }

protected:
    void initScreen() override;

private:
    void onPluck(kit::Event& event);
    void onChord(kit::Event& event);
    void onNoteArrived(kit::Event& event);
    void onGiantDoze(kit::Event& event);
    void onGiantAsleep(kit::Event& event);
    void onGiantSettling(kit::Event& event);
    void onGiantTouch(kit::Event& event);
    void onOutroSound(kit::Event& event);
    void onOutroDone(kit::Event& event);
    // A flagged note is the one that counts towards the giant's sleep when it lands.
    void launchNote(bool flagged);
    void endSleep();
    void listenToGiantTouch(bool on);
    void placeGiant();
    void makeOutro();
    void removeTimer(std::shared_ptr<kit::Tween>& timer);

    std::shared_ptr<HarpScreen> self() { return std::static_pointer_cast<HarpScreen>(sharedFromThis()); }
    // Wraps a member function as a listener that does nothing once the screen is gone or disposed.
    // It needs a shared pointer to own the screen already, so it must not be called from the
    // constructor.
    template <class Fn>
    auto weakly(Fn fn) {
        std::weak_ptr<HarpScreen> weak = self();
        return [weak, fn](kit::Event& e) {
            if (auto s = weak.lock(); s && !s->isDisposed()) (s.get()->*fn)(e);
        };
    }

    framework::ItemList<std::string> _wokenSoundIds{{}};
    bool _showNotes = false;
    std::unique_ptr<harp::Blanket> _blanket;
    std::shared_ptr<harp::Giant> _giant;
    std::shared_ptr<kit::DisplayObject> _mouthSing, _mouthClosed;
    // Flagged notes landed since the last doze, from 0 to 2 between events.
    int _chordsCounter = 0;
    double _noteTotalTimeCounter = 0, _noteStepTimeCounter = 0;
    double _noteDist = 0;
    std::shared_ptr<harp::NotePool> _notePool;
    // Both points are in the coordinates of spImages, the notes' parent.
    kit::Point _noteStartPoint, _noteEndPoint;
    std::shared_ptr<kit::Quad> _bgQuad;
    // A non-null pointer means that the timer is pending, so each completion must null its own.
    std::shared_ptr<kit::Tween> _singDelayTween, _endSleepTween;
    std::shared_ptr<harp::Wires> _wires;
    std::shared_ptr<harp::OutroAnimation> _outro;
};

}  // namespace story
