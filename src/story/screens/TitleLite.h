#pragma once
// The Lite title: the title with a "buy" button that shows the "game_launch" cross-promotion over the title
// (hidden in Italian); whatever the overlay does, the title stays.
#include "story/screens/EndLite.h"

namespace story {

class TitleLite : public EndLite {
public:
    TitleLite(std::shared_ptr<kit::DisplayObjectContainer> parent, std::shared_ptr<framework::ScreenData> data);

protected:
    void translate() override;
    void onContentDismissed(const std::string& notice) override;
    void onContentFailed(const std::string& notice) override;
};

}  // namespace story
