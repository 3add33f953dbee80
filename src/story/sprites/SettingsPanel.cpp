/*
 * Fills a panel group with borrowed buttons and pictures and hands the two sound icons on to a
 * toggle, which becomes their parent inside the group.
 */
#include "story/sprites/SettingsPanel.h"

namespace story {

std::shared_ptr<SettingsPanel> SettingsPanel::create(const DisplayTable& images, const DisplayTable& buttons,
                                                     const std::shared_ptr<kit::Juggler>& clock) {
    auto panel = std::make_shared<SettingsPanel>(images, buttons, clock);
    panel->build();
    return panel;
}

void SettingsPanel::build() {
    double cx = _screenW / 2.0, cy = _screenH / 2.0;
    addItem(findItem(_images, "settings_panel"), cx, cy);
    addItem(findItem(_buttons, "btn_home"), cx, cy);
    auto on = addItem(findItem(_images, "icon_snd_on"), cx, cy);
    auto off = addItem(findItem(_images, "icon_snd_off"), cx, cy);
    addItem(findItem(_buttons, "btn_replay"), cx, cy);
    addItem(findItem(_buttons, "btn_close"), cx, cy);
    // Both icons have already passed through addItem(), so the place the toggle copies from them
    // is relative to the group's centre, as its own position must be.
    _toggle = MuteToggle::create(off, on);
    _panel->addChild(_toggle);
    _toggle->enable(true);
}

void SettingsPanel::dispose() {
    if (isDisposed()) return;
    if (_toggle) _toggle->dispose();  // gives its icons back before the panel gives back the rest
    _toggle = nullptr;
    PanelBase::dispose();
}

}  // namespace story
