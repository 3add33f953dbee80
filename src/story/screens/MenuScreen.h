#pragma once
// The map of the story: one button per game the description supplies, locked, unlocked or played as the
// progress says; every change the player has not seen plays once (a star burst for a new completion, then a
// cross-fade and a pulsing glow for the game it unlocked) and is marked seen at once. The settings panel's
// replay asks whether to reset all progress.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/utils/RandomList.h"
#include "kit/geom/Point.h"
#include "story/screens/YarnixScreenBase.h"

namespace story {

class ConfirmationPanel;
class MenuBtn;
class Pomkin;
class PulseAlpha;

class MenuScreen : public YarnixScreenBase {
public:
    MenuScreen(std::shared_ptr<kit::DisplayObjectContainer> parent, std::shared_ptr<framework::ScreenData> data);

    // The games and their button prefixes, in story order.
    static const std::vector<std::pair<std::string, std::string>>& GAMES();

    void onConfirmReset(kit::Event& event);
    void onResetGames(kit::Event& event);
    void onCloseConfirm(kit::Event& event);
    void dispose() override;

    const std::map<std::string, std::shared_ptr<MenuBtn>>& menuButtons() const { return _menuBtns; }
    const std::string& pendingReveal() const { return _pendingReveal; }

protected:
    void initScreen() override;
    void startScreen() override;
    void onParticlesComplete(kit::Event& event) override;

private:
    void fitMapToStage();
    kit::Point onMap(double x, double y) const;  // a point of the map's layer in stage units
    void extendStalk();
    void initButtons();
    void initGlow();
    void initLabel();
    void initMascots();
    void setButtons();
    void setButton(const std::string& game, MenuBtn& btn);
    void reveal(const std::string& which);
    void moveGlowTo(const MenuBtn& btn);
    void onMenuBtn(kit::Event& event);

    std::map<std::string, std::shared_ptr<MenuBtn>> _menuBtns;
    std::vector<std::string> _order;  // the games with a button, in story order
    std::shared_ptr<PulseAlpha> _glow;
    std::string _pendingReveal;
    bool _burstShown = false;  // a completion's burst started on this entry
    std::shared_ptr<ConfirmationPanel> _confirm;
    std::shared_ptr<framework::RandomList<std::string>> _collectSounds;
    std::vector<std::shared_ptr<Pomkin>> _mascots;
    static constexpr double MAP_W = 512, MAP_H = 384;
    static constexpr double MAP_PICTURE_W = 500;  // the map picture's own width
    static constexpr double STALK_TOP_X = 253;    // where the beanstalk leaves the map picture's top edge
    static constexpr double STALK_OVERLAP = 3;    // how far each stalk piece reaches down over the one below
    double _mapScale = 1;  // the map's shrink on a stage smaller than it
};

}  // namespace story
