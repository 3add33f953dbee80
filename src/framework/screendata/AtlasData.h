#pragma once
// A texture atlas of a description: its description file (in the density variant for the display) read
// at once, and the path of the image that variant names; or the name of a vector clip drawn at run time.
#include <memory>
#include <stdexcept>
#include <string>

#include "framework/screendata/DataItemBase.h"

namespace framework {

// Thrown when an atlas description cannot be read; it ends the reading of the screen description.
class AtlasDataError : public std::runtime_error {
public:
    AtlasDataError() : std::runtime_error("AtlasData - BOTHER!") {}
};

class AtlasData : public DataItemBase {
public:
    explicit AtlasData(const ItemNode& node);
    const std::string& atlasId() const { return _itemId; }
    bool isClip() const { return _isClip; }
    // The image below "gfx/": the text's folder + the description's "imagePath"; for a clip, its name.
    const std::string& gfx() const { return _gfx; }
    const std::string& xmlPath() const { return _xmlPath; }  // "gfx/" + text with the density suffix
    const std::shared_ptr<const kit::XmlDocument>& xml() const { return _xml; }
    // The scale of the variant read (1, 2 or 4): textures of this atlas are made at this scale, not at the
    // raw content-scale factor, so a factor just under 2 or 4 does not shrink the pictures.
    int textureScale() const { return _textureScale; }

private:
    bool _isClip = false;
    std::string _gfx, _xmlPath;
    std::shared_ptr<const kit::XmlDocument> _xml;
    int _textureScale = 1;
};

}  // namespace framework
