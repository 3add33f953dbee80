#pragma once
// The harp's five strings under the finger: every string a stroke crosses is plucked, and five plucks in quick
// succession (each less than 250 ms after the one before) make a chord. The timing reads the application's
// millisecond clock, which runs on while the screen is paused.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/core/EventDispatcher.h"
#include "kit/core/Juggler.h"
#include "kit/display/DisplayObject.h"
#include "story/sprites/harp/Wire.h"

namespace story::harp {

class Wires : public kit::EventDispatcher {
public:
    static inline const std::string PLUCK = "onPluck";
    static inline const std::string CHORD = "onChord";
    static constexpr int PLUCKS_PER_STRUM = 4;
    static constexpr double STRUM_THRESHOLD_MS = 250, RETOUCH_MS = 1000;

    // The data of PLUCK: the plucked string's index.
    struct PluckData {
        int index = -1;
    };

    using MsClock = std::function<double()>;
    // clock: the application's millisecond clock (none: the runtime's).
    static std::shared_ptr<Wires> create(const std::shared_ptr<kit::Juggler>& juggler,
                                         const std::shared_ptr<kit::DisplayObject>& hitArea, MsClock clock = {});
    Wires(const std::shared_ptr<kit::Juggler>& juggler, const std::shared_ptr<kit::DisplayObject>& hitArea,
          MsClock clock);
    ~Wires() override;

    void createString(int index, const std::shared_ptr<kit::DisplayObject>& image);
    void enable(bool on);
    void dispose();

    const std::vector<std::unique_ptr<Wire>>& wires() const { return _wires; }
    int pluckCount() const { return _pluckCount; }

private:
    void onTouch(kit::Event& event);
    void countAndPluck(Wire& wire);
    double now() const;

    std::weak_ptr<kit::DisplayObject> _hitArea;
    std::weak_ptr<kit::Juggler> _juggler;
    MsClock _clock;
    std::vector<std::unique_ptr<Wire>> _wires;
    double _lastPluckTime = 0;
    double _releaseTime = 0;
    int _pluckCount = 0;
    PluckData _arg;
};

}  // namespace story::harp
