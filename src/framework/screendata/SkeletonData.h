#pragma once
// A skeletal animation of a description: the image below "animation/" that carries the skeleton.
#include <string>

#include "framework/screendata/AlignableData.h"

namespace framework {

class SkeletonData : public AlignableData {
public:
    explicit SkeletonData(const ItemNode& node);
    const std::string& texture() const { return _texture; }  // file name below "animation/"
    const std::string& motion() const { return _motion; }    // motion played first
    bool isPaused() const { return _isPaused; }
    // "animation/" + the file with the density suffix of the parse-time content-scale factor.
    const std::string& texturePath() const { return _texturePath; }
    int textureScale() const { return _textureScale; }  // scale of the chosen variant: 1, 2 or 4

private:
    std::string _texture, _motion, _texturePath;
    bool _isPaused = false;
    int _textureScale = 1;
};

}  // namespace framework
