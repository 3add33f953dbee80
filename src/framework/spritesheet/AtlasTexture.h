#pragma once
// The texture atlas a screen makes for each atlas loaded from an image and its description; it remembers
// the texture it was made from.
#include <memory>
#include <string>

#include "kit/textures/TextureAtlas.h"

namespace framework {

class AtlasTexture : public kit::TextureAtlas {
public:
    AtlasTexture(std::shared_ptr<kit::Texture> texture, const std::string& xmlText, const std::string& source = "")
        : kit::TextureAtlas(texture, xmlText, source), _texture(std::move(texture)) {}
    static std::shared_ptr<AtlasTexture> create(std::shared_ptr<kit::Texture> texture, const std::string& xmlText,
                                                const std::string& source = "") {
        return std::make_shared<AtlasTexture>(std::move(texture), xmlText, source);
    }
    // From a description parsed already (its document).
    AtlasTexture(std::shared_ptr<kit::Texture> texture, const kit::XmlNode& description, const std::string& source = "")
        : kit::TextureAtlas(texture, description, source), _texture(std::move(texture)) {}
    static std::shared_ptr<AtlasTexture> create(std::shared_ptr<kit::Texture> texture, const kit::XmlNode& description,
                                                const std::string& source = "") {
        return std::make_shared<AtlasTexture>(std::move(texture), description, source);
    }
    const std::shared_ptr<kit::Texture>& sourceTexture() const { return _texture; }
    // Forgets the texture, then disposes the atlas (which releases the texture); a second call does nothing.
    void dispose() {
        _texture.reset();
        kit::TextureAtlas::dispose();
    }

private:
    std::shared_ptr<kit::Texture> _texture;
};

}  // namespace framework
