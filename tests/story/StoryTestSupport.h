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

}  // namespace storytest
