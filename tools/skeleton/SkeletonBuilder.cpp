/*
 * Turns a skeleton recipe and its SVG parts into PNG files that carry the skeleton as JSON in a
 * text chunk. The constructor does the reading: it collects bones, slots and motions, loads each
 * part once, lays the parts out with pack and makes the 1x file as a trial. The layout is kept in
 * stage units, and makeFile multiplies it by the scale, so the same arrangement serves each
 * density. build then makes the files one after another and commits them together at the end.
 */
#include "SkeletonBuilder.h"

#include <algorithm>
#include <cstring>

#include "OutputSet.h"
#include "PngWriter.h"
#include "Recipe.h"
#include "ToolError.h"
#include "kit/bones/PngTextChunk.h"
#include "kit/bones/SkeletonData.h"
#include "kit/runtime/Log.h"
#include "kit/services/RectPacker.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace tools {

namespace {
std::string stemOf(const fs::path& recipe) {
    std::string name = recipe.filename().string();
    // The longer suffix is tried first because both match a name such as "hero.skel.json", which
    // must give "hero" and not "hero.skel". A name that is nothing but the suffix is kept whole,
    // so the stem does not become empty.
    for (const char* suffix : {".skel.json", ".json"}) {
        const std::size_t n = std::strlen(suffix);
        if (name.size() > n && name.compare(name.size() - n, n, suffix) == 0) return name.substr(0, name.size() - n);
    }
    return name;
}

// A copy of the bone with its transform fields checked (the kit checks the rest).
json boneOf(const Recipe& bone) {
    json out = {{"name", bone.text("name")}};
    // Optional fields are copied only when the recipe has them; no defaults are filled in here.
    if (bone.has("parent")) out["parent"] = bone.text("parent");
    for (const char* key : {"x", "y", "rotation", "scaleX", "scaleY", "alpha"})
        if (bone.has(key)) out[key] = bone.number(key);
    return out;
}
}  // namespace

SkeletonBuilder::SkeletonBuilder(const fs::path& recipeFile) : _recipe(recipeFile) {
    const json doc = Recipe::load(recipeFile);
    const Recipe recipe(recipeFile, doc);
    const std::string stem = stemOf(recipeFile);
    // The stem stands in for both names: without "armature" and "parts", "hero.skel.json" gives an
    // armature called "hero" and looks for its parts in the folder "hero" beside the recipe.
    _armature = recipe.text("armature", stem);
    const fs::path partsDir = recipeFile.parent_path() / recipe.text("parts", stem);

    const json& bones = recipe.child("bones");
    if (!bones.is_array() || bones.empty()) recipe.fail("\"bones\" must be a list of at least one bone");
    for (std::size_t i = 0; i < bones.size(); ++i)
        _bones.push_back(boneOf(recipe.sub(bones[i], "bone " + std::to_string(i + 1))));

    const json& slots = recipe.child("slots");
    if (!slots.is_array() || slots.empty()) recipe.fail("\"slots\" must be a list of at least one slot");
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const Recipe s = recipe.sub(slots[i], "slot " + std::to_string(i + 1));
        Slot slot;
        slot.name = s.text("name");
        slot.bone = s.text("bone");
        slot.part = s.text("part", slot.name);
        // The name is joined to the parts folder below, so an empty one, or one with a slash or
        // "..", is refused first. This also turns down a name like "a..b".
        if (slot.part.empty() || slot.part.find('/') != std::string::npos || slot.part.find("..") != std::string::npos)
            s.fail("\"part\" must be a file name without folders");
        // Slots that name the same part share one entry, so its SVG is loaded, packed and drawn
        // once. The index is taken before push_back, when the size is still the position of the
        // new entry.
        if (!_partIndex.count(slot.part)) {
            const fs::path file = partsDir / (slot.part + ".svg");
            if (!fs::is_regular_file(file)) throw ToolError(file.string() + ": no such part (slot " + slot.name + ")");
            _partIndex[slot.part] = _parts.size();
            _parts.push_back(Part{slot.part, SvgPicture(file)});
        }
        const Part& part = _parts[_partIndex[slot.part]];
        // The recipe's pivot wins over the one in the picture, and without either it stays at 0,
        // 0. The two are not mixed: a recipe pivot with only "x" gets y = 0, not the picture's y.
        if (s.has("pivot")) {
            const Recipe pivot = s.sub(s.child("pivot"), "slot " + slot.name + ": pivot");
            slot.pivotX = pivot.number("x", 0);
            slot.pivotY = pivot.number("y", 0);
        } else if (part.picture.pivot()) {
            slot.pivotX = part.picture.pivot()->x;
            slot.pivotY = part.picture.pivot()->y;
        }
        slot.extra = json::object();
        if (s.has("z")) slot.extra["z"] = s.integer("z", 0);
        if (s.has("alpha")) slot.extra["alpha"] = s.number("alpha");
        _slots.push_back(std::move(slot));
    }

    if (recipe.has("motions")) {
        const json& motions = recipe.child("motions");
        if (!motions.is_array()) recipe.fail("\"motions\" must be a list");
        _motions = motions;  // already in the skeleton's own form (stage units, seconds)
    }
    // Needs the complete part list, and must run before makeFile, which reads the places and the
    // sheet size set here.
    pack();
    // The kit reads the 1x file now, so that a bad name, key or cycle fails before anything is written.
    makeFile(1);
}

// Tries power-of-two areas of growing size until all parts fit. The first is a square at least as
// wide as the largest padded part, and then the sides double in turn: 64 x 64, 128 x 64, 128 x
// 128.
void SkeletonBuilder::pack() {
    int side = 64;
    // Padding counts on both sides: a part 100 units wide needs 102, so the search starts at 128.
    for (const Part& p : _parts)
        side = std::max({side, p.picture.unitWidth() + 2 * PADDING, p.picture.unitHeight() + 2 * PADDING});
    int w = 1, h = 1;
    while (w < side) w *= 2;
    h = w;
    for (;;) {
        kit::RectPacker packer;
        packer.reset(w, h);
        for (std::size_t i = 0; i < _parts.size(); ++i)
            packer.insert(_parts[i].picture.unitWidth() + 2 * PADDING, _parts[i].picture.unitHeight() + 2 * PADDING,
                          int(i));
        // A partial fit is dropped, and the next round starts over with a fresh packer, so places
        // are stored only from a complete layout.
        if (packer.pack() == int(_parts.size())) {
            _sheetW = _sheetH = 0;
            for (const kit::PackedRect& r : packer.packed()) {
                // The id is the index passed to insert. The packed rectangle includes the padding,
                // so the picture itself starts one PADDING further in.
                _parts[std::size_t(r.id)].x = r.x + PADDING;
                _parts[std::size_t(r.id)].y = r.y + PADDING;
                // The sheet is cut down to the area in use, padding included, so its final sides
                // need not be powers of two.
                _sheetW = std::max(_sheetW, r.x + r.w);
                _sheetH = std::max(_sheetH, r.y + r.h);
            }
            return;
        }
        if (w >= MAX_SIDE && h >= MAX_SIDE)
            throw ToolError(_recipe.string() + ": the parts do not fit on " + std::to_string(MAX_SIDE) + " x " +
                            std::to_string(MAX_SIDE) + " stage units");
        if (h < w) h *= 2;
        else w *= 2;
    }
}

// Draws the parts anew from their SVG at this scale rather than enlarging a bitmap, then checks
// the finished bytes by reading them back. Throws a ToolError if the skeleton cannot be added or
// read.
std::string SkeletonBuilder::makeFile(int scale) const {
    RgbaImage sheet(_sheetW * scale, _sheetH * scale);
    for (const Part& part : _parts) {
        const RgbaImage pic = part.picture.render(scale);
        for (int row = 0; row < pic.height; ++row)
            std::memcpy(sheet.at(part.x * scale, part.y * scale + row), pic.at(0, row), std::size_t(pic.width) * 4);
    }
    json slots = json::array();
    for (const Slot& slot : _slots) {
        const Part& part = _parts[_partIndex.at(slot.part)];
        // Starting from extra carries "z" and "alpha" over only where the recipe gave them.
        json s = slot.extra;
        s["name"] = slot.name;
        s["bone"] = slot.bone;
        s["region"] = {{"x", part.x * scale},
                       {"y", part.y * scale},
                       {"w", part.picture.unitWidth() * scale},
                       {"h", part.picture.unitHeight() * scale}};
        // A pivot of 3.5 stage units becomes 7 pixels in the 2x file.
        s["pivot"] = {{"x", slot.pivotX * scale}, {"y", slot.pivotY * scale}};
        slots.push_back(std::move(s));
    }
    // Regions and pivots are in pixels of this density, while bones and motions go in unscaled;
    // "scale" records the ratio between the two.
    const json skeleton = {
        {"version", kit::SkeletonData::FORMAT_VERSION},
        {"scale", scale},
        {"armatures", json::array({{{"name", _armature}, {"bones", _bones}, {"slots", slots}, {"motions", _motions}}})}};

    const std::string png = encodePng(sheet);
    auto withSkeleton = kit::PngTextChunk::insert(
        std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()), kit::SkeletonData::CHUNK_KEYWORD,
        skeleton.dump());
    if (!withSkeleton) throw ToolError(_recipe.string() + ": cannot add the skeleton to the picture");

    // Emptied first so that, if the read fails, the last log line comes from this attempt and can
    // serve as the reason in the error.
    kit::Log::inst().clear();
    if (!kit::SkeletonData::fromPng(*withSkeleton)) {
        const auto& lines = kit::Log::inst().lines();
        throw ToolError(_recipe.string() + ": " + (lines.empty() ? std::string("the skeleton is not valid")
                                                                 : std::string(lines.back())));
    }
    return std::string(withSkeleton->begin(), withSkeleton->end());
}

void SkeletonBuilder::build(const fs::path& outPrefix) const {
    OutputSet out;
    const std::string name = outPrefix.filename().string();
    for (int scale : SCALES) {
        std::string file = name;
        if (scale != 1) file.append("@").append(std::to_string(scale)).append("x");
        file.append(".png");
        out.add(outPrefix.parent_path() / file, makeFile(scale));
    }
    out.commit();
}

}  // namespace tools
