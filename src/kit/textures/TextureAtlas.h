#pragma once
// Named sub-textures of one texture, read from an XML atlas description:
// <TextureAtlas imagePath="a.png"><SubTexture name="n" x y width height [frameX frameY frameWidth frameHeight]/>
// Numbers in the description are pixels of the image; they are divided by the texture's scale.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kit/textures/Texture.h"
#include "kit/xml/XmlNode.h"

namespace kit {

class TextureFactory;

class TextureAtlas {
public:
    // An atlas over texture from the description's text; a malformed description gives an empty atlas and a
    // log line (naming `source`, the description's path when known).
    TextureAtlas(std::shared_ptr<Texture> texture, const std::string& xmlText, const std::string& source = "");
    static std::shared_ptr<TextureAtlas> create(std::shared_ptr<Texture> texture, const std::string& xmlText,
                                                const std::string& source = "") {
        return std::make_shared<TextureAtlas>(std::move(texture), xmlText, source);
    }
    // The same from a description parsed already (its document), which is only read, not parsed again.
    TextureAtlas(std::shared_ptr<Texture> texture, const XmlNode& description, const std::string& source = "");
    static std::shared_ptr<TextureAtlas> create(std::shared_ptr<Texture> texture, const XmlNode& description,
                                                const std::string& source = "") {
        return std::make_shared<TextureAtlas>(std::move(texture), description, source);
    }
    // Reads the description file and the image its imagePath names (relative to the description's folder).
    static std::shared_ptr<TextureAtlas> fromFiles(const TextureFactory& factory, const std::string& xmlPath,
                                                   double scale = 1, bool keepPixels = false);
    // The image path the description names ("" when there is none).
    static std::string imagePathOf(const std::string& xmlText);

    std::shared_ptr<Texture> getTexture(const std::string& name) const;  // nullptr when absent
    // Every texture whose name starts with prefix, sorted by name.
    std::vector<std::shared_ptr<Texture>> getTextures(const std::string& prefix = "") const;
    std::vector<std::string> getNames(const std::string& prefix = "") const;
    void addRegion(const std::string& name, const Rectangle& region, std::optional<Rectangle> frame = std::nullopt);
    void removeRegion(const std::string& name);
    const std::shared_ptr<Texture>& texture() const { return _texture; }
    bool empty() const { return _textures.empty(); }
    // Drops the sub-textures and frees the atlas texture. Safe to call twice.
    void dispose();

private:
    void parse(const std::string& xmlText, const std::string& source);
    void read(const pugi::xml_node& document, const std::string& where);
    std::shared_ptr<Texture> _texture;
    std::map<std::string, std::shared_ptr<Texture>> _textures;  // sorted by name
};

}  // namespace kit
