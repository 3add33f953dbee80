/*
 * Builds a sorted map from names to sub-textures out of an XML description, parsed here or handed
 * over already parsed. Both ways end in read, which converts pixels to stage units and passes each
 * named entry to addRegion. The constructors swap a null texture for an empty one, so read can ask
 * for its scale unchecked. Lookups afterwards use the map alone.
 */
#include "kit/textures/TextureAtlas.h"

#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "kit/runtime/Log.h"
#include "kit/services/AtomicFile.h"
#include "kit/textures/TextureFactory.h"

namespace kit {

TextureAtlas::TextureAtlas(std::shared_ptr<Texture> texture, const std::string& xmlText, const std::string& source)
    : _texture(texture ? std::move(texture) : Texture::empty()) {
    parse(xmlText, source);
}

TextureAtlas::TextureAtlas(std::shared_ptr<Texture> texture, const XmlNode& description, const std::string& source)
    : _texture(texture ? std::move(texture) : Texture::empty()) {
    read(description.raw(), source.empty() ? std::string("atlas description") : source);
}

void TextureAtlas::parse(const std::string& xmlText, const std::string& source) {
    const std::string where = source.empty() ? std::string("atlas description") : source;
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_buffer(xmlText.data(), xmlText.size());
    if (!result) {
        trace("TextureAtlas > cannot parse ", where, ": ", result.description(), " at offset ", result.offset);
        return;
    }
    read(doc, where);
}

void TextureAtlas::read(const pugi::xml_node& document, const std::string& where) {
    pugi::xml_node atlas = document.child("TextureAtlas");
    if (!atlas) {
        trace("TextureAtlas > no TextureAtlas element in ", where);
        return;
    }
    // The scale comes from the texture, not from the description: at scale 2, x 64 and width 32 in
    // the file become 32 and 16. An empty texture reports 1 and leaves the numbers as they are.
    const double scale = _texture->scale();
    for (pugi::xml_node sub : atlas.children("SubTexture")) {
        std::string name = sub.attribute("name").as_string();
        if (name.empty()) {
            trace("TextureAtlas > a SubTexture without a name in ", where);
            continue;
        }
        Rectangle region(sub.attribute("x").as_double() / scale, sub.attribute("y").as_double() / scale,
                         sub.attribute("width").as_double() / scale, sub.attribute("height").as_double() / scale);
        std::optional<Rectangle> frame;
        // A frame needs both sizes, because they become the texture's width and height. frameX and
        // frameY may be missing and then count as 0.
        if (sub.attribute("frameWidth") && sub.attribute("frameHeight")) {
            frame = Rectangle(sub.attribute("frameX").as_double() / scale, sub.attribute("frameY").as_double() / scale,
                              sub.attribute("frameWidth").as_double() / scale,
                              sub.attribute("frameHeight").as_double() / scale);
        }
        // This only warns; the region is still added below. The 1e-6 absorbs rounding from the
        // divisions, so a region ending exactly on the edge is not reported.
        if (const auto& root = _texture->root();
            root && (region.x < 0 || region.y < 0 || region.right() > root->width() + 1e-6 ||
                     region.bottom() > root->height() + 1e-6))
            trace("TextureAtlas > region of ", name, " lies outside the texture in ", where);
        addRegion(name, region, frame);
    }
}

std::string TextureAtlas::imagePathOf(const std::string& xmlText) {
    pugi::xml_document doc;
    if (!doc.load_buffer(xmlText.data(), xmlText.size())) return "";
    return doc.child("TextureAtlas").attribute("imagePath").as_string();
}

std::shared_ptr<TextureAtlas> TextureAtlas::fromFiles(const TextureFactory& factory, const std::string& xmlPath,
                                                      double scale, bool keepPixels) {
    auto text = AtomicFile::read(xmlPath);
    if (!text) {
        trace("TextureAtlas > cannot read atlas description: ", xmlPath);
        return create(Texture::empty(), "", xmlPath);
    }
    std::string xml = std::move(*text);
    std::string image = imagePathOf(xml);
    if (image.empty()) {
        trace("TextureAtlas > no imagePath in atlas description: ", xmlPath);
        return create(Texture::empty(), "", xmlPath);
    }
    auto imagePath = std::filesystem::path(xmlPath).parent_path() / image;
    // If only the image fails to load, the entries are still read, over an empty texture of scale
    // 1, so lookups succeed and their sizes are in image pixels.
    return create(factory.fromFile(imagePath.string(), scale, keepPixels), xml, xmlPath);
}

std::shared_ptr<Texture> TextureAtlas::getTexture(const std::string& name) const {
    auto it = _textures.find(name);
    return it == _textures.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<Texture>> TextureAtlas::getTextures(const std::string& prefix) const {
    std::vector<std::shared_ptr<Texture>> out;
    // Names sharing a prefix sit together in the sorted map. With jump, run1, run2 and walk, the
    // prefix run starts at run1 and stops at walk.
    for (auto it = _textures.lower_bound(prefix); it != _textures.end() && it->first.starts_with(prefix); ++it)
        out.push_back(it->second);
    return out;
}

std::vector<std::string> TextureAtlas::getNames(const std::string& prefix) const {
    std::vector<std::string> out;
    for (auto it = _textures.lower_bound(prefix); it != _textures.end() && it->first.starts_with(prefix); ++it)
        out.push_back(it->first);
    return out;
}

void TextureAtlas::addRegion(const std::string& name, const Rectangle& region, std::optional<Rectangle> frame) {
    // Adding a name again replaces its entry; whoever holds the earlier texture keeps it.
    _textures[name] = Texture::fromTexture(_texture, region, frame);
}

void TextureAtlas::removeRegion(const std::string& name) { _textures.erase(name); }

void TextureAtlas::dispose() {
    _textures.clear();
    if (_texture) _texture->dispose();
}

}  // namespace kit
