#pragma once
// The Lite end screen: the title's landscape with the giant; "play" shows the cross-promotion content of its
// placement as an overlay and goes on to the menu once the overlay is dismissed or fails (at once where no
// overlay can be shown, and in Italian).
#include <memory>
#include <string>

#include "story/screens/TitleScreen.h"

namespace kit {
class CrossPromoClient;
}

namespace story {

class EndLite : public TitleScreen {
public:
    EndLite(std::shared_ptr<kit::DisplayObjectContainer> parent, std::shared_ptr<framework::ScreenData> data);

    // Subscribes to the client's overlay notices once the screen is built.
    void afterBuild() override;
    // Bound by the descriptions: the request, or straight on to the menu.
    virtual void onContinueBtn(kit::Event& event);
    void dispose() override;

    const std::string& placement() const { return _placement; }
    bool requestPending() const { return _bRequested; }
    // The client the screen uses: the edition's, unless a test put in another before the build.
    void setClient(std::shared_ptr<kit::CrossPromoClient> client) { _client = std::move(client); }

protected:
    void initScreen() override;
    // On a stage taller than the landscape the lower cloud keeps to the bottom edge: the beanstalk, what grows
    // and sits on it and the bird go down with it, so the stalk still rises out of the cloud. On a stage wider
    // than the cloud, the cloud widens to keep its margins at the sides.
    void fitLandscape();
    // The overlay's notices for a request of this screen.
    virtual void onContentDismissed(const std::string& notice);
    virtual void onContentFailed(const std::string& notice);
    // Leaves by "next_screen" once; later calls do nothing.
    void goOn();

    std::string _placement = "level_complete";
    std::shared_ptr<kit::CrossPromoClient> _client;
    bool _bRequested = false;  // a request is out and no notice has come back for it
    bool _bLeaving = false;

private:
    void onNotice(kit::Event& event, bool failed);
};

}  // namespace story
