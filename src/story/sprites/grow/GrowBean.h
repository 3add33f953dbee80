#pragma once
// A singing bean of the growing game: a tap squashes it, and on release it sings three note beats; after its
// last tap it sings on for ever.
#include <memory>
#include <string>

#include "kit/core/IAnimatable.h"
#include "kit/display/Sprite.h"
#include "kit/geom/Point.h"
#include "story/sprites/DisplayTable.h"

namespace kit {
class Juggler;
}

namespace story {

class GrowBean : public kit::Sprite, public kit::IAnimatable {
public:
    static constexpr int PRESSES = 3;
    static constexpr int NOTE_GAP = 9;  // frames between beats
    static constexpr double SCALE_PRESS = 0.025;
    static constexpr double SING_STRETCH = 0.05;

    // Takes "bean_" k, "face_" k, "giggle_" k and "sing_" k (k = index + 1) from the screen's pictures.
    static std::shared_ptr<GrowBean> create(const DisplayTable& images, int index,
                                            std::shared_ptr<kit::Juggler> juggler);
    // Use create(); build() nests the pictures.
    GrowBean(int index, std::shared_ptr<kit::Juggler> juggler);
    void build(const DisplayTable& images);

    const std::shared_ptr<kit::DisplayObject>& bean() const { return _oBean; }
    const std::string& beanName() const { return _sId; }
    int id() const { return _index; }
    // The centre of the plain face in the coordinates of the bean's parent (once setMouthPos has run).
    const kit::Point& ptMouth() const { return _ptGlobalMouth; }
    int presses() const { return _nPresses; }
    bool singing() const { return _nSingCounter > 0; }
    double baseScale() const { return _nScale; }

    // Run once the bean is on its layer: the mouth point never moves afterwards.
    void setMouthPos();
    void enableTouch(bool on);
    void reset();
    void advanceTime(double time) override;
    void dispose() override;

    const std::shared_ptr<kit::Sprite>& inner() const { return _spBean; }
    const std::shared_ptr<kit::DisplayObject>& face() const { return _oFace; }
    const std::shared_ptr<kit::DisplayObject>& giggleFace() const { return _oGiggle; }
    const std::shared_ptr<kit::DisplayObject>& singFace() const { return _oSing; }

    // Set when a tap ends; the screen clears it when it runs that tap's sparkle.
    bool sparkleDue = false;

private:
    void onTouch(kit::Event& event);
    void sing();
    void showFaces(bool plain, bool giggle, bool singing);

    std::string _sId;
    int _index;
    std::shared_ptr<kit::Juggler> _juggler;
    std::shared_ptr<kit::DisplayObject> _oBean, _oFace, _oGiggle, _oSing;
    std::shared_ptr<kit::Sprite> _spBean;
    double _nScale = 1;
    int _nPresses = PRESSES;
    int _nSingCounter = 0;
    int _nNoteGap = NOTE_GAP;
    double _nScalePress = SCALE_PRESS;
    kit::Point _ptGlobalMouth;
    bool _bDisposed = false;
};

}  // namespace story
