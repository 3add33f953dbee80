/*
 * Fixes a skeleton's image path and scale while the item is read, so a later change of the
 * content-scale factor does not alter them.
 */
#include "framework/screendata/SkeletonData.h"

#include "framework/app/AppData.h"
#include "framework/app/Statics.h"
#include "framework/screendata/GfxPath.h"

namespace framework {

SkeletonData::SkeletonData(const ItemNode& node) : AlignableData(node) {
    _texture = readPath(node.text());
    if (!_pathRefused) {
        _texturePath = GfxPath::setPngPath(Statics::ANIMATION_FOLDER + _texture, AppData::inst().contentScaleFactor());
        _textureScale = GfxPath::variantScale(_texturePath);
    }
    _motion = node.attribute("motion");
    _isPaused = readFlag(node, "paused", false);
    parse(node);
}

}  // namespace framework
