#pragma once
// The third game: five beans lie around a sleeping mega bean and a small sprout. Each tap makes a bean sing
// notes that fly to the middle and lifts the sprout a step; after the fifteenth tap the mega bean wakes and
// sings while the mega sprout shoots up.
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "framework/utils/RandomList.h"
#include "kit/geom/Point.h"
#include "story/screens/YarnixScreenBase.h"

namespace framework {
class Jiggler;
}

namespace story {

class GrowBean;
class NotePool;
class Sprout;

class GrowBeanScreen : public YarnixScreenBase {
public:
    static constexpr int BEANS = 5;
    static constexpr double SMILE_DELAY = 1;
    static constexpr double SMILE_FADE = 1;
    static constexpr double MEGA_SPROUT_SECS = 2.9;
    static constexpr int WAKE_JIGGLE = 100;  // frames
    static constexpr double COMPLETE_DELAY = 3;

    GrowBeanScreen(std::shared_ptr<kit::DisplayObjectContainer> parent, std::shared_ptr<framework::ScreenData> data);
    ~GrowBeanScreen() override;

    void onReplay(kit::Event* event) override;
    void dispose() override;

    // What the game shows, for tests and the driver's checks.
    const std::vector<std::shared_ptr<GrowBean>>& beans() const { return _vBeans; }
    const std::shared_ptr<NotePool>& notePool() const { return _notePool; }
    const std::shared_ptr<Sprout>& sprout() const { return _sprout; }
    const std::shared_ptr<kit::Sprite>& megaBean() const { return _spMegaBean; }
    // Where the notes of the bean of that name fly.
    std::optional<kit::Point> noteTarget(const std::string& beanName) const;
    bool awake() const { return _bAwake; }
    int tapsLeft() const;

protected:
    void initScreen() override;

private:
    void fitSceneToStage();
    void sparkleAt(double sceneX, double sceneY);  // a star burst at a point of the scene
    double _sceneScale = 1;
    void onBeanClick(int index);
    void onBeanBeat(int index);
    void onNoteEnd();
    void megaSparkle();
    void wakeMegaBean();
    void onMegaSmile();
    std::shared_ptr<kit::DisplayObject> picture(const std::string& id) const;

    std::vector<std::shared_ptr<GrowBean>> _vBeans;
    int _nBeans = BEANS;
    framework::RandomList<std::string> _pressSfx, _ahhSfx, _rumbleSfx, _singSfx;
    std::shared_ptr<NotePool> _notePool;
    std::map<std::string, kit::Point> _dTargets;
    std::shared_ptr<Sprout> _sprout;
    std::shared_ptr<kit::Sprite> _spMegaBean;
    std::shared_ptr<kit::DisplayObject> _megaImg, _megaSmile, _megaSing;
    std::shared_ptr<framework::Jiggler> _jiggler;
    bool _bAwake = false;  // the mega bean wakes once per game, however many sparkles find no taps left
};

}  // namespace story
