/*
 * Walks an asset folder from its manifest and collects a line of text for each reference that
 * leads nowhere. run loads the manifest, gathers the screen ids, then sends each description
 * through checkScreen, for files and names, and checkClass, for the screen class and its handlers.
 * When an edition has been set, checkGameTable then compares the listed screens with the game
 * table. The checks report through problem and carry on, so one run shows as many faults as
 * possible, and the result is true when the list stayed empty. Screen classes must be registered
 * with ScreenFactory before run, or checkClass finds none of them.
 */
#include "AssetChecker.h"

#include <fstream>
#include <sstream>

#include "framework/app/AppData.h"
#include "framework/screendata/GfxPath.h"
#include "framework/screendata/ScreenData.h"
#include "framework/screendata/ScreenManifestData.h"
#include "framework/screens/ScreenBase.h"
#include "framework/screens/ScreenFactory.h"
#include "kit/display/Sprite.h"
#include "story/GameTable.h"
#include "kit/xml/XmlDocument.h"

namespace fs = std::filesystem;
using namespace framework;

namespace {
// File name suffixes of the three densities; the empty one is the 1x file.
const char* const VARIANTS[] = {"", "@2x", "@4x"};

std::string withSuffix(const std::string& path, const std::string& suffix) {
    if (suffix.empty() || path.size() < 4) return path;
    return path.substr(0, path.size() - 4) + suffix + path.substr(path.size() - 4);
}
// Keeps the trailing slash so a file name can be appended directly; a path without a slash gives
// an empty folder.
std::string folderOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}
}  // namespace

bool AssetChecker::exists(const std::string& relPath) const { return fs::is_regular_file(_folder / relPath); }

void AssetChecker::problem(const std::string& screen, const std::string& text) {
    _problems.push_back(screen + ": " + text);
}

// Names of the SubTexture entries in one atlas description. A file that does not load gives an
// empty set and no report here; checkScreen reports the file itself.
std::set<std::string> AssetChecker::atlasNames(const std::string& xmlPath) {
    std::set<std::string> names;
    kit::XmlDocument doc;
    if (!doc.loadFile((_folder / xmlPath).string()).ok) return names;
    for (const auto& st : doc.root().children("SubTexture")) names.insert(st.attribute("name"));
    return names;
}

bool AssetChecker::run() {
    ScreenManifestData manifest;
    // Without a manifest that lists something there is nothing to check against, so this is the
    // one problem that ends the run early.
    if (!manifest.synchronousLoadXML("screen_xml/" + ScreenManifestData::MANIFEST_FILE) || manifest.ordered().empty()) {
        problem("manifest", "screen_xml/" + ScreenManifestData::MANIFEST_FILE + " does not list a readable screen");
        return false;
    }
    // Ids are gathered before the first check because a screen may lead to one listed after it.
    std::set<std::string> ids;
    for (const auto& s : manifest.ordered()) ids.insert(s->screenId());
    for (const auto& s : manifest.ordered()) {
        // A description that was cut short is reported and still checked, as far as it was read.
        if (!s->complete()) problem(s->screenId(), "the description was not read to its end: " + s->screenXmlPath());
        checkScreen(*s, ids);
        checkClass(s, manifest.screensPackage());
    }
    if (!_edition.empty()) checkGameTable(manifest.ordered());
    return _problems.empty();
}

void AssetChecker::checkGameTable(const std::vector<std::shared_ptr<ScreenData>>& listed) {
    for (const auto& row : story::GameTable::rows()) {
        // An edition other than "lite" is treated as the full one; main lets through just these
        // two names.
        if (!(_edition == "lite" ? row.lite : row.full)) continue;
        if (!row.built()) continue;
        std::shared_ptr<ScreenData> found;
        // A row matches by description path or by screen id, so a renamed file or a changed id
        // alone still finds its screen. With several matches the last one counts.
        for (const auto& s : listed)
            if (s->screenXmlPath() == "screen_xml/" + row.description || s->screenId() == row.id) found = s;
        if (!found) {
            problem("game table", row.id + ": its description " + row.description + " is not in the manifest");
            continue;
        }
        // Both sides are bare class names; the manifest's package prefix is added in checkClass
        // alone.
        if (found->screenType() != row.screenClass)
            problem("game table", row.id + ": the description's type is " + found->screenType() + ", the table's class " +
                                      row.screenClass);
        // The shared items (assets/shared_items.xml) that the lightbox and the settings panel are built from.
        std::vector<std::string> missing;
        for (const char* image : {"night_sky", "ray", "lightbox_bg_circle", "icon_filled", "icon_shape", "settings_panel",
                                  "icon_snd_on", "icon_snd_off", "lb_green_body", "lb_blue_mouth_o"})
            if (!found->images().count(image)) missing.push_back(std::string("image ") + image);
        for (const char* button : {"lightbox_home", "lightbox_replay", "lightbox_next", "settings", "btn_home",
                                   "btn_replay", "btn_close"})
            if (!found->buttonData().count(button)) missing.push_back(std::string("button ") + button);
        for (const char* sound : {"music", "win"})
            if (!found->audio().count(sound)) missing.push_back(std::string("sound ") + sound);
        for (const char* transition : {"next_screen", "main_menu"})
            if (!found->transitions().count(transition)) missing.push_back(std::string("transition ") + transition);
        if (!found->textureAtlases().count("lightbox")) missing.push_back("atlas lightbox");
        // Missing items are collected first and reported one by one, so a description that lacks
        // several shows them all in one run.
        for (const auto& what : missing) problem("game table", row.id + ": a shared item is missing: " + what);
    }
}

void AssetChecker::checkClass(const std::shared_ptr<ScreenData>& screen, const std::string& package) {
    // A screen without an id is named by its file path in the reports.
    const std::string& id = screen->screenId().empty() ? screen->screenXmlPath() : screen->screenId();
    const std::string type = screen->screenType();
    if (type.empty()) return;  // a plain screen, by intent
    auto holder = kit::Sprite::create();
    auto made = ScreenFactory::constructUnbuilt(package + type, holder, screen);
    // The cast gives null both when the factory made nothing and when the object is not a
    // ScreenBase. There is then no handler table to ask, so the handler checks are skipped.
    auto base = std::dynamic_pointer_cast<ScreenBase>(made);
    if (!base) {
        problem(id, "type " + type + " is not a registered screen class (" + package + type + ")");
        return;
    }
    // An empty handler name means the item asks for none, which is fine. The instance made above
    // is there to answer hasHandler.
    auto need = [&](const std::string& what, const std::string& handler) {
        if (!handler.empty() && !base->hasHandler(handler))
            problem(id, what + ": " + type + " has no handler " + handler);
    };
    for (const auto& [itemId, img] : screen->images()) {
        // An image can name two handlers, one as callback and one for press, and each is looked up
        // separately.
        need("image " + itemId, img->callback());
        need("image " + itemId, img->press());
    }
    for (const auto& [itemId, btn] : screen->buttonData()) need("button " + itemId, btn->triggered());
    for (const auto& [itemId, anim] : screen->animations()) need("animation " + itemId, anim->callback());
    for (const auto& [itemId, snd] : screen->audio()) need("sound " + itemId, snd->callback());
    // A region binds a handler per event type, so one region can give several reports.
    for (const auto& [itemId, region] : screen->regions())
        for (const auto& [eventType, binding] : region->events()) need("region " + itemId, binding.eventSelector());
}

void AssetChecker::checkScreen(const ScreenData& screen, const std::set<std::string>& screenIds) {
    const std::string& id = screen.screenId().empty() ? screen.screenXmlPath() : screen.screenId();
    // Atlases: each density's description and the image it names.
    std::map<std::string, std::set<std::string>> textures;
    for (const auto& [atlasId, atlas] : screen.textureAtlases()) {
        // A clip atlas is a single SVG under clips, without densities or a texture list, so the
        // checks below do not apply to it.
        if (atlas->isClip()) {
            if (!exists("clips/" + atlas->gfx() + ".svg")) problem(id, "clip atlas " + atlasId + ": clips/" + atlas->gfx() + ".svg is missing");
            continue;
        }
        std::string text = atlas->xmlPath();
        for (const char* v : {"@2x", "@4x"}) {
            auto at = text.find(v);
            if (at != std::string::npos) text.erase(at, 3);
        }
        for (const char* v : VARIANTS) {
            std::string xml = withSuffix(text, v);
            if (!exists(xml)) {
                problem(id, "atlas " + atlasId + ": " + xml + " is missing");
                continue;
            }
            kit::XmlDocument doc;
            if (!doc.loadFile((_folder / xml).string()).ok) {
                problem(id, "atlas " + atlasId + ": " + xml + " does not parse");
                continue;
            }
            std::string image = folderOf(xml) + doc.root().attribute("imagePath");
            if (!exists(image)) problem(id, "atlas " + atlasId + ": image " + image + " is missing");
        }
        // Texture names are looked up in the 1x atlas; the loop below ties the other densities to
        // it, so a name found here is covered at each scale.
        textures[atlasId] = atlasNames(text);
        // Each density must hold every texture of the 1x atlas: a picture missing at @2x shows on no phone.
        for (const char* v : {"@2x", "@4x"}) {
            const std::string xml = withSuffix(text, v);
            // A missing file was reported above; going on would add a line for each of its
            // textures.
            if (!exists(xml)) continue;
            const auto names = atlasNames(xml);
            for (const auto& name : textures[atlasId])
                if (!names.count(name)) problem(id, "atlas " + atlasId + ": texture " + name + " is missing from " + xml);
        }
    }
    // Looks a texture up in the atlas a description item names. An item with no atlas or no name
    // refers to nothing and passes. With prefix set, one texture that starts with the name is
    // enough.
    auto needTexture = [&](const std::string& what, const std::string& atlasId, const std::string& name, bool prefix) {
        if (atlasId.empty() || name.empty()) return;
        auto it = textures.find(atlasId);
        if (it == textures.end()) {
            problem(id, what + ": atlas " + atlasId + " is not among the description's atlases");
            return;
        }
        bool found = false;
        // rfind with position 0 tests the start of the string only: "walk" matches "walk_01" but
        // not "sidewalk".
        for (const auto& n : it->second)
            if (prefix ? n.rfind(name, 0) == 0 : n == name) { found = true; break; }
        if (!found) problem(id, what + ": no texture " + (prefix ? "starting with " : "") + name + " in atlas " + atlasId);
    };
    if (!screen.bg()->bgImage().empty()) needTexture("background", screen.bg()->atlas(), screen.bg()->bgImage(), false);
    for (const auto& [itemId, img] : screen.images()) needTexture("image " + itemId, img->imageAtlas(), img->imageFile(), false);
    for (const auto& [itemId, btn] : screen.buttonData()) {
        needTexture("button " + itemId, btn->textureAtlas(), btn->gfx(), false);
        // A button can lead to a screen directly, checked against the manifest, or through a
        // transition, checked against this description. The target of that transition is checked
        // in the last loop.
        if (!btn->screenid().empty() && !screenIds.count(btn->screenid()))
            problem(id, "button " + itemId + ": screen " + btn->screenid() + " is not in the manifest");
        if (!btn->transitionid().empty() && !screen.transitions().count(btn->transitionid()))
            problem(id, "button " + itemId + ": transition " + btn->transitionid() + " is not in the description");
    }
    // An animation names the common start of its frames, hence the prefix search.
    for (const auto& [itemId, anim] : screen.animations()) needTexture("animation " + itemId, anim->atlasId(), anim->textureId(), true);
    for (const auto& [fontId, font] : screen.fonts()) {
        if (!exists(font->xmlPath())) problem(id, "font " + fontId + ": " + font->xmlPath() + " is missing");
        else if (font->gfx().empty() || !exists("font/" + font->gfx())) problem(id, "font " + fontId + ": its page image is missing");
    }
    for (const auto& [fieldId, field] : screen.textfields()) {
        // The default font needs no entry in the description; any other font must be declared
        // there.
        if (field->font() != TxtData::DEFAULT_FONT && !screen.fonts().count(field->font()))
            problem(id, "text field " + fieldId + ": font " + field->font() + " is not among the description's fonts");
    }
    for (const auto& [soundId, snd] : screen.audio()) {
        if (!exists("audio/" + snd->filePath())) problem(id, "sound " + soundId + ": audio/" + snd->filePath() + " is missing");
    }
    for (const auto& [skelId, skel] : screen.skeletons()) {
        // Skeleton textures are looked for at all three densities, like atlases.
        for (const char* v : VARIANTS) {
            std::string path = withSuffix("animation/" + skel->texture(), v);
            if (!exists(path)) problem(id, "skeleton " + skelId + ": " + path + " is missing");
        }
    }
    for (const auto& [tid, t] : screen.transitions()) {
        if (!screenIds.count(t->targetScreen()))
            problem(id, "transition " + tid + ": target " + t->targetScreen() + " is not in the manifest");
    }
}
