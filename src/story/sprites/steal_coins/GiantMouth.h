#pragma once
// The giant's mouth: a shut and an open pair of pictures; it opens on a mood and shuts itself 3 s after the
// last opening, or when told to.
#include <memory>

#include "kit/core/IAnimatable.h"
#include "kit/core/Juggler.h"
#include "kit/display/DisplayObject.h"

namespace story {

class GiantMouth : public kit::IAnimatable, public std::enable_shared_from_this<GiantMouth> {
public:
    static constexpr double DURATION = 3;

    // The pictures' visibility stays as the description gives it (the shut pair shown).
    GiantMouth(std::shared_ptr<kit::DisplayObject> shutL, std::shared_ptr<kit::DisplayObject> shutR,
               std::shared_ptr<kit::DisplayObject> openL, std::shared_ptr<kit::DisplayObject> openR,
               const std::shared_ptr<kit::Juggler>& clock);

    void open();
    void close();
    bool isOpen() const;
    void advanceTime(double time) override;
    void dispose();

private:
    void showPair(bool open);

    std::shared_ptr<kit::DisplayObject> _shutL, _shutR, _openL, _openR;
    std::weak_ptr<kit::Juggler> _juggler;
    double _time = 0;
};

}  // namespace story
