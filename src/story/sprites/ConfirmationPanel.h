#pragma once
// The menu's question panel ("reset all progress?"): the panel picture, the yes and no buttons and the
// localised question picture "label", all borrowed from the menu's description.
#include <memory>

#include "story/sprites/PanelBase.h"

namespace story {

class ConfirmationPanel : public PanelBase {
public:
    static std::shared_ptr<ConfirmationPanel> create(const DisplayTable& images, const DisplayTable& buttons,
                                                     const std::shared_ptr<kit::Juggler>& clock);
    using PanelBase::PanelBase;

protected:
    virtual void build();
};

}  // namespace story
