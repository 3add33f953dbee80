#pragma once
// What the climbing and the descending games share of their scrolling beanstalk scene: the ground strip
// stretched to the stage, the cloud layer just in front of the background, the jump and collect sounds, and
// the layout-mode drag that scrolls the scene.
#include <functional>
#include <memory>
#include <string>

#include "framework/utils/RandomList.h"
#include "kit/display/DisplayObjectContainer.h"
#include "kit/display/Sprite.h"

namespace story::beanstalk {

using Picture = std::shared_ptr<kit::DisplayObject>;
using Lookup = std::function<Picture(const std::string&)>;

// Widens the ground strip to a stage wider than its picture, from the stage's left edge.
void fitGround(const Picture& ground, double screenW);

// A layer of the clouds "cloud_1".."cloud_3", added just in front of the background (at the back when the
// screen has no background of its own). It takes no touches.
std::shared_ptr<kit::Sprite> makeClouds(kit::DisplayObjectContainer& screen, const Picture& background,
                                        const Lookup& image);

framework::RandomList<std::string> jumpSounds();
framework::RandomList<std::string> collectSounds();

// Layout mode: dragging the background up or down scrolls the scene, and the clouds by their share of it.
// The listener belongs to `owner` (removed with its other listeners); nothing is held strongly.
void dragInLayout(const Picture& background, const std::shared_ptr<kit::DisplayObject>& screen,
                  const Picture& scene, const Picture& clouds, double cloudShare, const void* owner,
                  const std::string& key);

// Takes the cloud layer off the screen and lets go of its clouds.
void dropClouds(std::shared_ptr<kit::Sprite>& clouds);

}  // namespace story::beanstalk
