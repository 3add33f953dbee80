#pragma once
// Small builders for the shell's sprite tests: mascot part pictures laid out as the shared art lays them out.
#include <memory>
#include <string>

#include "framework/sprites/ClickImg.h"
#include "kit/textures/Texture.h"
#include "story/sprites/DisplayTable.h"

namespace storytest {

inline std::shared_ptr<framework::ClickImg> picture(const std::string& id, double x, double y, double w, double h) {
    auto img = framework::ClickImg::create(kit::Texture::empty(w, h));
    img->setName(id);
    img->setPosition(x, y);
    return img;
}

inline const char* const PART_SUFFIXES[] = {"_body",   "_eyes_open",   "_eyes_mid",    "_blink",
                                            "_eyes_up", "_eyes_mid_up", "_mouth_smile", "_mouth_o"};

// The eight parts of one mascot inside a 100 x 100 box, hidden as the descriptions build them.
inline void addMascotParts(story::DisplayTable& table, const std::string& prefix) {
    for (const char* suffix : PART_SUFFIXES) {
        std::string s = suffix;
        std::shared_ptr<framework::ClickImg> img;
        if (s == "_body")
            img = picture(prefix + s, 0, 0, 100, 100);
        else if (s.rfind("_mouth", 0) == 0)
            img = picture(prefix + s, 35, 62, 30, 20);
        else
            img = picture(prefix + s, 22, 32, 56, 28);
        img->setVisible(false);
        table[prefix + s] = img;
    }
}

// The settings panel's items at their places in the shared art (stage coordinates).
inline void addSettingsItems(story::DisplayTable& images, story::DisplayTable& buttons) {
    images["settings_panel"] = picture("settings_panel", 116, 117, 280, 150);
    images["icon_snd_on"] = picture("icon_snd_on", 100, 100, 56, 56);  // its own place is not used
    images["icon_snd_off"] = picture("icon_snd_off", 228, 160, 56, 56);
    buttons["btn_home"] = picture("btn_home", 148, 160, 56, 56);
    buttons["btn_replay"] = picture("btn_replay", 308, 160, 56, 56);
    buttons["btn_close"] = picture("btn_close", 374, 104, 36, 36);
}

inline const char* const MASCOT_PREFIXES[] = {"lb_green", "lb_pink", "lb_yellow", "lb_red", "lb_purple", "lb_blue"};

// The lightbox's pictures and buttons as the shared art places them, hidden as the descriptions build them.
inline void addLightboxItems(story::DisplayTable& images, story::DisplayTable& buttons) {
    struct Item { const char* id; double x, y, w, h; bool button; } items[] = {
        {"night_sky", 0, 0, 64, 48, false},          {"lb_cloud1", 10, 20, 70, 36, false},
        {"lb_cloud2", 380, 30, 90, 40, false},       {"ray", 0, 0, 48, 250, false},
        {"lightbox_bg_circle", 166, 102, 180, 180, false}, {"icon_filled", 188, 124, 136, 136, false},
        {"icon_shape", 188, 124, 136, 136, false},   {"lightbox_home", 12, 312, 60, 60, true},
        {"lightbox_replay", 226, 320, 60, 60, true}, {"lightbox_next", 440, 312, 60, 60, true},
    };
    for (const auto& it : items) {
        auto img = picture(it.id, it.x, it.y, it.w, it.h);
        img->setVisible(false);
        (it.button ? buttons : images)[it.id] = img;
    }
    for (const char* prefix : MASCOT_PREFIXES) addMascotParts(images, prefix);
}

}  // namespace storytest
