#pragma once
// The second game: the child drags a watering can over the grass and pours water down five tunnels into the
// beans' cavities; each filled cavity makes its bean sing, and when all are full the tunnels drain.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/utils/RandomList.h"
#include "story/screens/YarnixScreenBase.h"

namespace framework {
class Animation;
class FrameTimer;
}  // namespace framework

namespace story {

class WaterBean;
class WaterTunnel;
class WateringCan;

class WaterBeanScreen : public YarnixScreenBase {
public:
    static constexpr int BEANS = 5;

    WaterBeanScreen(std::shared_ptr<kit::DisplayObjectContainer> parent, std::shared_ptr<framework::ScreenData> data);
    ~WaterBeanScreen() override;

    void advanceTime(double time) override;
    void onReplay(kit::Event* event) override;
    void dispose() override;

    // What the game shows, for tests and the driver's checks.
    const std::vector<std::shared_ptr<WaterTunnel>>& tunnels() const { return _vTunnels; }
    const std::vector<std::shared_ptr<WaterBean>>& beans() const { return _vBeans; }
    const std::shared_ptr<WateringCan>& wateringCan() const { return _spWateringCan; }
    bool dragging() const { return _bDragging; }
    bool gameOver() const { return _bGameOver; }
    // The scene's scale on the stage: 1 where the 512 x 384 scene fits, less on a shorter or narrower stage.
    double sceneScale() const { return _sceneScale; }

protected:
    void initScreen() override;
    void startScreen() override;

private:
    void onCanPress();
    void onCanRelease();
    void onTunnelComplete(int id);
    void onIdleTimer();
    void pickUp();
    void putDown();
    void placeStream();
    void endGame();
    void fitSceneToStage();
    void addFill(int index, double x, double y, double w, double h, std::uint32_t color);

    std::vector<std::shared_ptr<WaterTunnel>> _vTunnels;
    std::vector<std::shared_ptr<WaterBean>> _vBeans;
    int _nBeans = BEANS;
    std::shared_ptr<WateringCan> _spWateringCan;
    std::shared_ptr<framework::Animation> _splash, _spout;
    double _nSplashY = 0;
    double _sceneScale = 1;
    bool _bDragging = false;
    bool _bGameOver = false;  // the end runs once per game, however many cavities finish together
    framework::RandomList<std::string> giggles, _sfxFilled;
    framework::RandomList<std::shared_ptr<WaterBean>> idleBeans;
    std::shared_ptr<framework::FrameTimer> idleTimer;
};

}  // namespace story
