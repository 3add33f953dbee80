#pragma once
// A frame animation of a description: the atlas textures sharing a name prefix, played at a frame rate.
#include <string>

#include "framework/screendata/AlignableData.h"

namespace framework {

class AnimData : public AlignableData {
public:
    explicit AnimData(const ItemNode& node);
    const std::string& textureId() const { return _textureId; }  // name prefix of the frames
    const std::string& atlasId() const { return _atlasId; }      // empty when none is named
    bool paused() const { return _paused; }
    bool loop() const { return _loop; }
    bool randomStart() const { return _randomStart; }
    int fps() const { return _fps; }  // Statics::FPS at parse time when none is given
    const std::string& callback() const { return _callback; }

private:
    AnimData(const ItemNode& node, const ItemNode::Found* at);  // at: the gathered attributes

    std::string _textureId, _atlasId, _callback;
    bool _paused = false, _loop = false, _randomStart = false;
    int _fps = 25;
};

}  // namespace framework
