#pragma once
// An image of a description: a texture of an atlas, with optional touch handlers and dragging.
#include <string>

#include "framework/screendata/AlignableData.h"

namespace framework {

class ImageData : public AlignableData {
public:
    explicit ImageData(const ItemNode& node);
    const std::string& imageFile() const { return _imageFile; }    // texture name in the atlas
    const std::string& imageAtlas() const { return _imageAtlas; }  // atlas id
    const std::string& callback() const { return _callback; }      // handler when a touch ends
    const std::string& press() const { return _press; }            // handler when a touch begins
    double alpha() const { return _alpha; }
    bool drag() const { return _drag; }

private:
    ImageData(const ItemNode& node, const ItemNode::Found* at);  // at: the gathered attributes

    std::string _imageFile, _imageAtlas, _callback, _press;
    double _alpha = 1;
    bool _drag = false;
};

}  // namespace framework
