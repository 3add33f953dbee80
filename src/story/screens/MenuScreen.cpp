/*
 * Builds the story map from the pictures at hand and keeps its buttons in line with the player's
 * progress. fitMapToStage() fixes the scale that later placement depends on; setButtons() then
 * walks the games in story order and lets setButton() compare each with the stored progress. News
 * reaches the player in sequence: a completion starts a particle burst, and a game waiting in
 * _pendingReveal is shown when onParticlesComplete() arrives, or at once if there was no burst. A
 * reset clears the progress and runs the same pass again.
 */
#include "story/screens/MenuScreen.h"

#include <algorithm>

#include "framework/app/AppData.h"
#include "framework/evt/Events.h"
#include "framework/screendata/ScreenData.h"
#include "framework/sprites/ClickImg.h"
#include "kit/core/Juggler.h"
#include "kit/display/Button.h"
#include "kit/runtime/Log.h"
#include "story/GameTable.h"
#include "story/PKData.h"
#include "story/PKStatics.h"
#include "story/sprites/ConfirmationPanel.h"
#include "story/sprites/DisplayTable.h"
#include "story/sprites/PulseAlpha.h"
#include "story/sprites/character/Pomkin.h"
#include "story/sprites/menu/MenuBtn.h"

namespace story {

namespace {
// The offsets dx and dy run from the stage centre to the mascot's spot at full map size;
// initMascots() multiplies them by _mapScale.
struct MascotPlace { const char* prefix; double dx, dy, rotation; };
const MascotPlace LITE_PLACES[] = {{"lb_yellow", 214, -100, 0},  {"lb_blue", -210, 0, -0.08},
                                   {"lb_red", 20, 155, -0.08},   {"lb_purple", -80, 113, 0.08},
                                   {"lb_green", 20, 40, 0.1},    {"lb_pink", 217, 118, 0.09}};
const MascotPlace FULL_PLACES[] = {{"lb_yellow", 38, -130, 0},   {"lb_blue", 176, -36, -0.08},
                                   {"lb_red", -80, -36, 0.08},   {"lb_purple", -215, 24, -0.08},
                                   {"lb_green", -54, 130, 0.1},  {"lb_pink", 141, 118, 0.09}};
const char* const LABEL_LOCALES[] = {"fr", "it", "es", "tr", "ru", "ar"};
}  // namespace

// The list is built from the game table on the first call and shared by reference afterwards. Each
// pair holds the picture prefix first and the game's id second.
const std::vector<std::pair<std::string, std::string>>& MenuScreen::GAMES() {
    static const std::vector<std::pair<std::string, std::string>> games = [] {
        std::vector<std::pair<std::string, std::string>> list;
        for (const auto& row : GameTable::rows()) list.emplace_back(row.button, row.id);
        return list;
    }();
    return games;
}

MenuScreen::MenuScreen(std::shared_ptr<kit::DisplayObjectContainer> parent, std::shared_ptr<framework::ScreenData> data)
    : YarnixScreenBase(std::move(parent), std::move(data)) {
    registerHandler("onConfirmReset", &MenuScreen::onConfirmReset);
    registerHandler("onResetGames", &MenuScreen::onResetGames);
    registerHandler("onCloseConfirm", &MenuScreen::onCloseConfirm);
}

void MenuScreen::initScreen() {
    YarnixScreenBase::initScreen();
    createParticleSystem("gfx", "star");
    std::vector<std::string> collect;
    for (int i = 1; i <= 8; ++i) collect.push_back("collect" + std::to_string(i));
    _collectSounds = std::make_shared<framework::RandomList<std::string>>(collect);
    fitMapToStage();
    initButtons();
    initGlow();
    initLabel();
    // Comes after initLabel(), which stores the question picture under "label"; built earlier, the
    // table passed here would lack it.
    _confirm = ConfirmationPanel::create(toDisplayTable(images), toDisplayTable(buttons), juggler);
    initMascots();
}

void MenuScreen::fitMapToStage() {
    // The map is drawn for a 512 x 384 stage: on a shorter or narrower one (a wide phone's 480 x 270) the map,
    // its buttons and the mascots shrink about the stage centre so that every button stays in reach; the
    // settings button keeps its corner.
    _mapScale = std::min({1.0, screenW / MAP_W, screenH / MAP_H});
    // The stalk is extended only on an unscaled layer, where its coordinates can be compared
    // directly with the stage's top at 0.
    if (_mapScale >= 1.0) {
        extendStalk();
        return;
    }
    // Scaling alone would pull the map towards the layer's origin, so the offset brings the centre
    // back. On 480 x 270 the scale is 270 / 384 = 0.703, the x offset 240 * 0.297 = 71.25, and the
    // centre lands at 71.25 + 168.75 = 240 again.
    spImages->setScale(_mapScale);
    spImages->setPosition(screenW / 2.0 * (1 - _mapScale), screenH / 2.0 * (1 - _mapScale));
}

void MenuScreen::extendStalk() {
    // On a stage taller than the map the beanstalk leaves the map's top edge in mid-air: pieces of it are
    // stacked from there up to the stage's top.
    auto map = images.find("menu_map");
    auto up = images.find("stalk_up");
    if (map == images.end() || !map->second || up == images.end() || !up->second) return;
    const kit::Rectangle b = map->second->getBounds(spImages.get());
    auto& piece = *up->second;
    const double h = piece.height();
    if (b.y <= STALK_OVERLAP || h <= 0) return;  // the map reaches (nearly) to the top: as drawn
    const double x = b.x + STALK_TOP_X * b.width / MAP_PICTURE_W - piece.width() / 2;
    int at = spImages->getChildIndex(map->second.get());
    // With the map's top at 100 and a piece 50 high, the first piece goes to y = 53 and reaches 3
    // units into the map. The loop then adds copies at 6 and at -41, where the stage's top is
    // covered.
    double y = b.y - h + STALK_OVERLAP;
    piece.setPosition(x, y);
    piece.setVisible(true);
    while (y > 0) {
        y -= h - STALK_OVERLAP;
        auto more = framework::ClickImg::create(piece.texture());
        more->setName(piece.name());
        more->setPosition(x, y);
        more->setTouchable(false);
        // Inserting at the map's old index puts the copy beneath the map. An index of -1, for a
        // map that is not a direct child, becomes 0.
        spImages->addChildAt(more, std::max(at, 0));
    }
}

// Applies the same shrink about the centre as fitMapToStage(), for things placed on the screen
// itself and not in the map's layer. At scale 0.703 on a stage 480 wide, x = 0 becomes 71.25, the
// layer's own offset.
kit::Point MenuScreen::onMap(double x, double y) const {
    return {screenW / 2.0 + (x - screenW / 2.0) * _mapScale, screenH / 2.0 + (y - screenH / 2.0) * _mapScale};
}

void MenuScreen::initButtons() {
    for (const auto& [prefix, game] : GAMES()) {
        auto played = images.find(prefix + "_played");
        if (played == images.end()) continue;  // no picture, no button: that limits the Lite menu to five
        auto locked = images.find(prefix + "_locked");
        auto unlocked = images.find(prefix + "_unlocked");
        if (locked == images.end() || unlocked == images.end()) {
            kit::trace("MenuScreen > ", prefix, " has a played picture but not its locked and unlocked ones");
            continue;
        }
        auto btn = MenuBtn::create(locked->second, unlocked->second, played->second);
        spImages->addChild(btn);
        std::weak_ptr<MenuScreen> weak = std::static_pointer_cast<MenuScreen>(sharedFromThis());
        btn->addEventListener(framework::Events::EVT_CLICK, this, "onMenuBtn", [weak](kit::Event& e) {
            if (auto self = weak.lock(); self && !self->isDisposed()) self->onMenuBtn(e);
        });
        _menuBtns[game] = btn;
        // _menuBtns sorts by id, so the story order has to be kept separately for setButtons().
        _order.push_back(game);
    }
}

void MenuScreen::initGlow() {
    auto glow = images.find("glow");
    if (glow == images.end()) {
        kit::trace("MenuScreen > no glow picture");
        return;
    }
    glow->second->setVisible(false);
    _glow = PulseAlpha::create(glow->second);
}

void MenuScreen::initLabel() {
    // English stands in for a locale outside the list: "fr" gives label_fr, while "de" gives
    // label_en.
    std::string code = "en";
    if (auto data = userData())
        for (const char* loc : LABEL_LOCALES)
            if (data->locale() == loc) code = loc;
    auto item = screenData->images().find("label_" + code);
    if (item == screenData->images().end()) {
        kit::trace("MenuScreen > no question picture label_", code);
        return;
    }
    auto label = createImage(*item->second);
    // The picture must not show on the map; it is kept only in the images table, from which the
    // confirmation panel's table is made.
    label->removeFromParent();
    images["label"] = label;
}

void MenuScreen::initMascots() {
    const bool lite = PKStatics::LITE;
    const double scale = (lite ? 0.45 : 0.35) * _mapScale;
    const auto table = toDisplayTable(images);
    // Choosing between the two arrays in a range loop compiles only because they have the same
    // length; a row added to one needs a row in the other.
    for (const auto& place : lite ? LITE_PLACES : FULL_PLACES) {
        auto mascot = Pomkin::create(table, place.prefix, juggler, scale);
        if (!mascot) continue;
        mascot->closeMouth();
        mascot->setLook(Pomkin::LOOK_AHEAD);
        // The spot is the middle of the mascot's width and three quarters down its height. At full
        // scale on 512 x 384, an offset of (176, -36) with a mascot 40 x 60 gives x = 256 + 176 -
        // 20 = 412 and y = 192 - 36 - 45 = 111.
        mascot->setPosition(screenW / 2.0 + place.dx * _mapScale - mascot->width() / 2,
                            screenH / 2.0 + place.dy * _mapScale - 0.75 * mascot->height());
        mascot->setRotation(place.rotation);
        mascot->setTouchable(false);  // a tap near a button is always the button's
        addChild(mascot);
        _mascots.push_back(mascot);
    }
}

void MenuScreen::startScreen() {
    if (screenData->showLayoutInfo()) return;
    setButtons();
}

void MenuScreen::setButtons() {
    _burstShown = false;
    // The whole pass runs before the reveal is decided, because one game may start the burst and
    // another one be waiting for it.
    for (const auto& game : _order) setButton(game, *_menuBtns[game]);
    // A newly unlocked game waits for a completion's burst to end; with none to wait for (its predecessor's
    // completion was shown before, or the unlock came with an update) it is revealed at once.
    if (!_pendingReveal.empty() && !_burstShown) reveal(_pendingReveal);
}

void MenuScreen::setButton(const std::string& game, MenuBtn& btn) {
    auto data = userData();
    if (!data) return;
    const bool unlocked = data->countsAsUnlocked(game);
    const bool completed = data->countsAsCompleted(game);
    const auto progress = data->progress(game);
    if (unlocked && !completed) {
        if (progress && progress->unlocked == PKData::UNLOCKED_NOT_SEEN) {
            _pendingReveal = game;
            // Marked as seen as soon as it is queued, so a later pass does not queue it again. The
            // button is not enabled here; reveal() runs its unlock transition.
            data->unlockViewedForGame(game);
            if (game == PKStatics::SCREEN_PLANT) reveal(game);
        } else {
            btn.enable(true, false);
            // There is one glow, so with several open games it ends up on the last of them in
            // story order.
            moveGlowTo(btn);
        }
        return;
    }
    btn.enable(unlocked, completed);
    if (unlocked && completed && progress && progress->completed == PKData::PLAYED_NOT_SEEN) {
        kit::trace("MenuScreen > completed: ", game);
        _burstShown = true;
        // Button coordinates belong to the scaled map layer, whereas the burst is placed in the
        // screen's units.
        const kit::Point at = onMap(btn.btnX(), btn.btnY());
        particlesAtPt(at.x, at.y);
        data->completeViewedForGame(game);
        if (auto snd = _collectSounds->next()) playSndById(*snd);
    }
}

void MenuScreen::reveal(const std::string& which) {
    const std::string game = which;  // which may be the pending reveal itself, cleared here
    auto it = _menuBtns.find(game);
    _pendingReveal.clear();
    if (it == _menuBtns.end()) return;
    kit::trace("MenuScreen > reveal: ", game);
    it->second->showUnlockTransition(juggler);
    moveGlowTo(*it->second);
}

void MenuScreen::moveGlowTo(const MenuBtn& btn) {
    if (!_glow) return;
    _glow->init(btn.btnX(), btn.btnY());
    // The glow may already be running from an earlier button; it is then only moved, not added a
    // second time.
    if (juggler && !juggler->contains(_glow.get())) juggler->add(_glow);
}

void MenuScreen::onParticlesComplete(kit::Event&) {
    if (!_pendingReveal.empty()) reveal(_pendingReveal);
}

void MenuScreen::onMenuBtn(kit::Event& event) {
    auto* btn = dynamic_cast<MenuBtn*>(event.target());
    if (!btn) return;
    const std::string id = btn->id();
    // All buttons go dead at the first tap, so a second one cannot start another navigation.
    for (auto& [game, b] : _menuBtns) b->enableTouch(false);
    kit::trace("onMenuBtn: ", id);
    if (!screenData->transitions().count(id)) {
        // No way to that game: say so and leave the menu usable rather than frozen.
        kit::trace("MenuScreen > no transition for ", id);
        setButtons();
        return;
    }
    navigateWithTransitionData(id);
}

void MenuScreen::onConfirmReset(kit::Event&) {
    if (_oSettingsPanel) _oSettingsPanel->hide();
    if (!_confirm) return;
    addChild(_confirm);
    _confirm->show();
}

void MenuScreen::onResetGames(kit::Event&) {
    kit::trace("onResetGames");
    if (_confirm) _confirm->hide();
    if (auto data = userData()) {
        data->resetProgress();
        data->saveProgress();
    }
    // The buttons and the glow are cleared after the progress, and setButtons() comes last because
    // it reads the progress just reset.
    for (auto& [game, btn] : _menuBtns) btn->reset();
    if (_glow && juggler) juggler->remove(_glow.get());
    if (auto glow = images.find("glow"); glow != images.end()) glow->second->setVisible(false);
    setButtons();
}

void MenuScreen::onCloseConfirm(kit::Event&) {
    kit::trace("onCloseConfirm");
    if (_confirm) _confirm->hide();
}

void MenuScreen::dispose() {
    if (!isDisposed()) {
        for (auto& [game, btn] : _menuBtns) {
            btn->enableTouch(false);
            btn->removeListenersOf(this);
            btn->dispose();
        }
        _menuBtns.clear();
        for (auto& m : _mascots) m->dispose();
        _mascots.clear();
        if (_collectSounds) _collectSounds->dispose();
        if (_glow) {
            if (juggler) juggler->remove(_glow.get());
            _glow->dispose();
            _glow.reset();
        }
        if (_confirm) {
            _confirm->dispose();
            _confirm.reset();
        }
    }
    // Stands outside the check, so the base class is called on a repeated dispose as well.
    YarnixScreenBase::dispose();
}

}  // namespace story
