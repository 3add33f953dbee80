#pragma once
// The first game: five beans lie across the top of the garden and the child drags each into its own hollow.
// Idle beans giggle as a hint; when all five are planted the reward lightbox follows.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/utils/ItemList.h"
#include "framework/utils/RandomList.h"
#include "story/screens/YarnixScreenBase.h"

namespace kit {
class DelayedCall;
}

namespace framework {
class FrameTimer;
}

namespace story {

class DragBean;

class PlantBeanScreen : public YarnixScreenBase {
public:
    static constexpr int BEAN_COUNT = 5;
    static constexpr double COMPLETE_DELAY = 1.0;  // seconds from the last bean to the completion
    static constexpr int IDLE_SECONDS = 5;

    PlantBeanScreen(std::shared_ptr<kit::DisplayObjectContainer> parent, std::shared_ptr<framework::ScreenData> data);

    void onReplay(kit::Event* event) override;
    void dispose() override;

    // The beans in the order bean 1 to bean 5.
    const std::vector<std::shared_ptr<DragBean>>& beans() const { return _vBeans; }
    int placedCount() const;

protected:
    void initScreen() override;
    void startScreen() override;

private:
    void createBeans();
    void layoutBeans();
    void layoutTargets();
    void onBeanPress(kit::Event& event);
    void onBeanRelease(kit::Event& event);
    void idleHint();
    void checkComplete();
    void playNextGiggle();

    std::shared_ptr<kit::Sprite> _spBeans;
    std::vector<std::shared_ptr<DragBean>> _vBeans;
    framework::RandomList<std::string> _rGiggles;
    std::shared_ptr<framework::FrameTimer> _idleTimer;
    std::optional<framework::ItemList<std::shared_ptr<DragBean>>> _idleOrder;
};

}  // namespace story
