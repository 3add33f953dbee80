/*
 * Helpers without state of their own that set up and scroll a beanstalk scene. The caller keeps
 * what they return: the cloud layer from makeClouds() can be passed to dragInLayout() for
 * scrolling and later to dropClouds() for removal.
 */
#include "story/sprites/climb_beanstalk/BeanstalkScene.h"

#include "kit/input/TouchEvent.h"

namespace story::beanstalk {

void fitGround(const Picture& ground, double screenW) {
    // On a 1280 stage a strip of 1400 keeps its width and x, while one of 1000 is stretched to
    // 1280 and moved to x 0.
    if (!ground || ground->width() >= screenW) return;
    ground->setWidth(screenW);
    ground->setX(0);
}

std::shared_ptr<kit::Sprite> makeClouds(kit::DisplayObjectContainer& screen, const Picture& background,
                                        const Lookup& image) {
    auto clouds = kit::Sprite::create();
    clouds->setTouchable(false);
    // The index counts only if the background is a direct child of this screen. At index 2 the
    // clouds go in at 3; with -1 they go in at 0, the back.
    const int bgIndex =
        background && background->parent() == &screen ? screen.getChildIndex(background.get()) : -1;
    screen.addChildAt(clouds, bgIndex + 1);
    for (const char* id : {"cloud_1", "cloud_2", "cloud_3"})
        if (auto cloud = image(id)) clouds->addChild(cloud);
    return clouds;
}

framework::RandomList<std::string> jumpSounds() {
    return framework::RandomList<std::string>({"jump_1", "jump_2", "jump_3", "jump_4"});
}

framework::RandomList<std::string> collectSounds() {
    return framework::RandomList<std::string>(
        {"collect1", "collect2", "collect3", "collect4", "collect5", "collect6", "collect7", "collect8"});
}

void dragInLayout(const Picture& background, const std::shared_ptr<kit::DisplayObject>& screen,
                  const Picture& scene, const Picture& clouds, double cloudShare, const void* owner,
                  const std::string& key) {
    if (!background) return;
    background->setTouchable(true);
    // The background holds the listener, so capturing it strongly would make it keep itself alive.
    std::weak_ptr<kit::DisplayObject> weakBg = background, weakScreen = screen, weakScene = scene,
                                      weakClouds = clouds;
    background->addEventListener(kit::Event::TOUCH, owner, key, [=](kit::Event& e) {
        auto bg = weakBg.lock();
        auto space = weakScreen.lock();
        auto layer = weakScene.lock();
        auto* te = dynamic_cast<kit::TouchEvent*>(&e);
        if (!bg || !space || !layer || !te) return;
        auto touch = te->getTouch(bg.get(), kit::TouchPhase::MOVED);
        if (!touch) return;
        layer->setY(layer->y() + touch->getMovement(space.get()).y);
        // Computed from the scene's y, not from the movement, so the layers cannot drift apart:
        // scene at -200 and share 0.5 put the clouds at -100.
        if (auto c = weakClouds.lock()) c->setY(cloudShare * layer->y());
    });
}

void dropClouds(std::shared_ptr<kit::Sprite>& clouds) {
    // The caller's pointer is cleared below, so a second call ends here.
    if (!clouds) return;
    clouds->removeFromParent();
    clouds->removeChildren();
    clouds.reset();
}

}  // namespace story::beanstalk
