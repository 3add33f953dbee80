#pragma once
// The settings panel of a story screen: the home, replay and close buttons and the sound toggle on the panel
// picture, all borrowed from the screen's description.
#include <memory>

#include "story/sprites/MuteToggle.h"
#include "story/sprites/PanelBase.h"

namespace story {

class SettingsPanel : public PanelBase {
public:
    static std::shared_ptr<SettingsPanel> create(const DisplayTable& images, const DisplayTable& buttons,
                                                 const std::shared_ptr<kit::Juggler>& clock);
    using PanelBase::PanelBase;

    const std::shared_ptr<MuteToggle>& toggle() const { return _toggle; }
    void dispose() override;

protected:
    virtual void build();

private:
    std::shared_ptr<MuteToggle> _toggle;
};

}  // namespace story
