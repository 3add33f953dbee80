#include "framework/screendata/AnimData.h"

#include "framework/app/Statics.h"
#include "kit/runtime/Log.h"

namespace framework {

AnimData::AnimData(const ItemNode& node) : AlignableData(node) {
    _textureId = node.attribute("texture_id");
    _atlasId = node.attribute("atlas");
    _paused = readFlag(node, "paused", false);
    _loop = readFlag(node, "looped", false);
    _loop = readFlag(node, "loop", _loop);
    _randomStart = readFlag(node, "random", false);
    _fps = readInt(node, "fps", Statics::FPS);
    if (_fps <= 0) {
        // A frame animation that never reaches its next frame would also never end.
        kit::trace("DataItemBase ", _itemId, " > \"fps\" must be above 0: ", _fps, ", using ", Statics::FPS);
        _fps = Statics::FPS;
    }
    _callback = node.attribute("callback");
    parse(node);
}

}  // namespace framework
