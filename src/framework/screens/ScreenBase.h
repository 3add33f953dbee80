#pragma once
// The base of every screen: builds the screen from its description (atlases, background, layers, images,
// animations, regions, sounds), runs it on a clock of its own attached to the main clock, binds the
// handlers the description names through a table of the class's public handlers, leaves for other screens
// and frees what it built.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "framework/screens/IScreen.h"
#include "kit/display/Sprite.h"

namespace kit {
class Button;
class Image;
class Juggler;
class Quad;
class SoundChannel;
class TextField;
class TextInput;
class Texture;
}  // namespace kit

namespace framework {

class AlignableData;
class AnimData;
class Animation;
class ArmatureWrapper;
class BonesFactory;
class AppData;
class AudioData;
class BtnData;
class ClickImg;
class ImageData;
class RegionSprite;
class SkeletonData;
class LayoutTool;
class TxtData;
class TxtInputData;

class ScreenBase : public kit::Sprite, public IScreen {
public:
    using Handler = std::function<void(kit::Event&)>;
    static inline const std::string CLIP_FOLDER = "clips/";  // vector clips of atlases drawn at run time

    // The signature every screen class takes; the build itself runs in build().
    ScreenBase(std::shared_ptr<kit::DisplayObjectContainer> parent, std::shared_ptr<ScreenData> data);
    ~ScreenBase() override;

    // Adds the screen to its parent, restores the description's looped-sound table, makes the own clock,
    // draws the screen and schedules startScreen and "onAssetsLoaded" for the own clock's next advance.
    void build() override;
    void advanceTime(double) override {}
    // Frees what the screen built; atlases the next screen carries over stay. A second call does nothing.
    void dispose() override;
    const std::shared_ptr<ScreenData>& scrData() const override { return screenData; }
    const AtlasMap& atlases() const override { return textureAtlases; }
    const std::string& screenId() const override;
    void setNavigationCheck(NavigationCheck check) override { _navigationCheck = std::move(check); }
    kit::DisplayObject& display() override { return *this; }

    // Handlers every screen offers to its description.
    virtual void onNavigate(kit::Event& event);  // by the tapped button's "transitionid", else "screenid"
    void nextScreen(kit::Event& event);          // through "next_screen"
    void previousScreen(kit::Event& event);      // through "prev_screen"

    // Places a skeletal animation once its file is parsed (on a later frame); overrides call the base
    // first, then take their armature from skeletons.
    virtual void onBonesTextureParsed(kit::Event& event);

    // The handler registered under name, bound to this screen, or none (logged).
    Handler fGetMethod(const std::string& name);
    bool hasHandler(const std::string& name) const { return _handlers.count(name) != 0; }

    const std::map<std::string, std::shared_ptr<ClickImg>>& imageItems() const { return images; }
    const std::map<std::string, std::shared_ptr<Animation>>& animationItems() const { return animations; }
    const std::map<std::string, std::shared_ptr<RegionSprite>>& regionItems() const { return regions; }
    const std::map<std::string, std::shared_ptr<kit::Button>>& buttonItems() const { return buttons; }
    const std::map<std::string, std::shared_ptr<ArmatureWrapper>>& skeletonItems() const { return skeletons; }
    const std::map<std::string, std::shared_ptr<kit::TextField>>& fieldItems() const { return textfields; }
    const std::map<std::string, std::shared_ptr<kit::TextInput>>& inputItems() const { return inputFields; }
    const std::shared_ptr<kit::Juggler>& screenJuggler() const { return juggler; }

protected:
    // Whether the framework would take a navigation to that transition (or screen) id now: a known id and
    // no navigation under way. A refused one is logged when it is asked for.
    bool mayLeave(const std::string& id, bool isTransition) const;
    // Registers a public handler of a screen class under its name; a subclass's entry replaces the base's.
    template <class T>
    void registerHandler(const std::string& name, void (T::*fn)(kit::Event&)) {
        _handlers[name] = [fn](ScreenBase& screen, kit::Event& e) { (static_cast<T&>(screen).*fn)(e); };
    }

    // Listens on target for type with a method of this screen, held weakly: the call does nothing once the
    // screen is disposed or gone, and dispose() takes every such listener off its target.
    template <class T>
    void listen(kit::EventDispatcher& target, const std::string& type, void (T::*fn)(kit::Event&)) {
        std::weak_ptr<kit::EventDispatcher> weak = weak_from_this();
        target.addEventListener(type, this, "screen." + type, [weak, fn](kit::Event& e) {
            auto self = weak.lock();
            auto* screen = static_cast<ScreenBase*>(static_cast<kit::Sprite*>(self.get()));
            if (self && !screen->isDisposed()) (static_cast<T*>(screen)->*fn)(e);
        });
        _listenedTo.push_back(target.weak_from_this());
    }
    // Layout mode: the description asks for the layout tool, and games build none of their own objects.
    bool layoutMode() const;
    // The built item of that id (an image, animation, button, region or text field) as T, or nullptr; a
    // missing one is logged once per id ("<screen id> > missing item: <id>").
    template <class T = kit::DisplayObject>
    std::shared_ptr<T> item(const std::string& id) const {
        if (auto found = std::dynamic_pointer_cast<T>(lookUpItem(id))) return found;
        logMissingItem(id);
        return nullptr;
    }

    // The layout tool's first choice of alignments: "hl", "hc", "hr", "vt", "vc", "vb"; all on here.
    virtual std::map<std::string, bool> getLayoutConfig() const;
    // The layout tool over the built items, on top of everything (descriptions with layout="true").
    void activateLayoutTool();

    // Hooks; overrides of initScreen and dispose call the base.
    virtual void initScreen();
    virtual void startScreen() {}
    virtual void clearAssets();
    virtual void drawScreen();
    virtual void stopScreen();
    virtual void pauseScreen(bool pause);

    virtual void createTextureAtlases();
    virtual void initBg();
    virtual void initFonts();
    virtual void initImages();
    virtual void initBtns();
    virtual void initFields();
    virtual void initAnimations();
    virtual void initSkeletons();
    virtual void initRegions();
    virtual void initSnd();
    virtual void initInputFields();

    std::shared_ptr<ClickImg> createImageFromData(const std::shared_ptr<ImageData>& item);
    std::shared_ptr<ClickImg> createImage(const ImageData& item);
    std::shared_ptr<Animation> createAnimation(const std::shared_ptr<AnimData>& item);
    std::shared_ptr<kit::Button> createBtn(const BtnData& item);
    std::shared_ptr<kit::TextField> createField(const TxtData& item);
    std::shared_ptr<kit::TextInput> createInputField(const TxtInputData& item);
    void createSkeleton(const std::shared_ptr<SkeletonData>& item);
    // Places a display object by a positioned item: size, pivot, scale, mirror, rotation, then the
    // position with the alignment by the object's own size.
    void correctAlign(kit::DisplayObject& object, const AlignableData& item) const;

    std::shared_ptr<kit::SoundChannel> playSndById(const std::string& id);
    std::shared_ptr<kit::SoundChannel> playAudioByData(const AudioData& item);
    void stopSndById(const std::string& id);

    void navigateWithTransitionData(const std::string& transitionId);
    void navigateWithoutTransition(const std::string& screenId);

    void disposeJuggler();
    void disposeAtlases();
    void disposeBg();
    void disposeFonts();
    void disposeFields();
    void disposeInputFields();
    void disposeRegions();
    void disposeAnimations();
    void disposeSkeletons();
    void disposeImages();
    void disposeButtons();

    std::shared_ptr<ScreenData> screenData;
    int screenW = 0, screenH = 0;
    int fps = 25;
    AppData* appData = nullptr;
    std::shared_ptr<kit::Juggler> juggler;
    std::shared_ptr<kit::Image> bgImage;
    std::shared_ptr<kit::Quad> bgQuad;
    std::shared_ptr<kit::Sprite> spImages, spAnimations, spRegions, spButtons;
    AtlasMap textureAtlases;
    std::map<std::string, std::shared_ptr<ClickImg>> images;
    std::map<std::string, std::shared_ptr<kit::Button>> buttons;
    std::map<std::string, std::shared_ptr<kit::TextField>> textfields;
    std::map<std::string, std::shared_ptr<kit::TextInput>> inputFields;
    std::map<std::string, std::shared_ptr<Animation>> animations;
    std::map<std::string, std::shared_ptr<RegionSprite>> regions;
    std::map<std::string, std::shared_ptr<ArmatureWrapper>> skeletons;
    std::shared_ptr<LayoutTool> layoutTool;
    std::map<std::string, std::string> fonts;

private:
    void bindListener(kit::EventDispatcher& target, const std::string& type, const std::string& handlerName);
    // The picture drawn over the whole display area, tile by tile from (0, 0).
    std::shared_ptr<kit::Texture> tileBackground(const std::shared_ptr<kit::Texture>& tile);

    std::shared_ptr<kit::DisplayObject> lookUpItem(const std::string& id) const;
    void logMissingItem(const std::string& id) const;

    std::shared_ptr<kit::Texture> _tiledBg;
    std::vector<std::weak_ptr<kit::EventDispatcher>> _listenedTo;  // targets of listen()
    mutable std::set<std::string> _missingLogged;
    // Skeleton files still being parsed, by their factory (which carries its item).
    std::map<const kit::EventDispatcher*, std::shared_ptr<BonesFactory>> _bonesFactories;

    std::weak_ptr<kit::DisplayObjectContainer> _parent;
    std::map<std::string, std::function<void(ScreenBase&, kit::Event&)>> _handlers;
    NavigationCheck _navigationCheck;
    bool _built = false;
};

}  // namespace framework
