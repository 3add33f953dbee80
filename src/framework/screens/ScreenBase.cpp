/*
 * Turns a screen description into display objects and runs them on a clock owned by the screen.
 * build() attaches the screen to its parent, makes that clock and calls drawScreen(), which
 * fetches the atlases first because background, images, buttons and animations look up their
 * textures in textureAtlases. The init steps then walk the description's items, and the built
 * objects are filed under their item ids, where handlers and screen classes find them. Skeletons
 * finish later: createSkeleton starts the parsing and onBonesTextureParsed places the result when
 * COMPLETE arrives. A missing texture is logged and replaced by a plain or empty one, so the
 * remaining items are still built.
 */
#include "framework/screens/ScreenBase.h"

#include <algorithm>
#include <cmath>

#include "framework/app/AppData.h"
#include "framework/app/AssetLoader.h"
#include "framework/app/Assets.h"
#include "framework/app/BonesFactory.h"
#include "framework/sprites/LayoutTool.h"
#include "framework/app/MainClock.h"
#include "framework/app/Statics.h"
#include "framework/audio/SndMgr.h"
#include "framework/evt/Events.h"
#include "framework/screendata/ScreenData.h"
#include "framework/spritesheet/AtlasTexture.h"
#include "framework/spritesheet/SpritesheetMaker.h"
#include "framework/sprites/Animation.h"
#include "framework/sprites/ArmatureWrapper.h"
#include "framework/sprites/ClickImg.h"
#include "framework/sprites/RegionSprite.h"
#include "kit/audio/SoundChannel.h"
#include "kit/bones/Armature.h"
#include "kit/core/Juggler.h"
#include "kit/geom/Matrix.h"
#include "kit/display/BitmapFont.h"
#include "kit/display/Button.h"
#include "kit/display/Image.h"
#include "kit/display/RenderTexture.h"
#include "kit/display/TextField.h"
#include "kit/display/TextInput.h"
#include "kit/display/Quad.h"
#include "kit/runtime/Log.h"
#include "kit/runtime/Runtime.h"
#include "kit/services/VectorClip.h"
#include "kit/textures/Bitmap.h"
#include "kit/textures/Texture.h"
#include "kit/textures/TextureAtlas.h"
#include "kit/textures/TextureFactory.h"

namespace framework {

namespace {
const std::string KEY = "ScreenBase";
// screenId() returns a reference, so the fallback for a screen without data has to outlive the
// call.
const std::string EMPTY;
}  // namespace

// Stores its arguments and fills the handler table, nothing more: sharedFromThis() does not work
// until a shared_ptr owns the object, and virtual calls made here would miss the subclass's
// overrides. The parent is held weakly, since it will own the screen as its child.
ScreenBase::ScreenBase(std::shared_ptr<kit::DisplayObjectContainer> parent, std::shared_ptr<ScreenData> data)
    : screenData(std::move(data)), _parent(std::move(parent)) {
    registerHandler("onNavigate", &ScreenBase::onNavigate);
    registerHandler("nextScreen", &ScreenBase::nextScreen);
    registerHandler("previousScreen", &ScreenBase::previousScreen);
}

ScreenBase::~ScreenBase() {
    // A screen dropped without dispose(): its clock leaves the main clock with it.
    if (juggler)
        if (auto main = MainClock::get()) main->remove(juggler.get());
}

const std::string& ScreenBase::screenId() const { return screenData ? screenData->screenId() : EMPTY; }

void ScreenBase::build() {
    if (_built) return;
    // Set before any work, so a build() reached again from a hook returns at once instead of
    // drawing the screen twice.
    _built = true;
    if (auto parent = _parent.lock()) parent->addChild(sharedFromThis());
    // From here on screenData is never null during the build; the init steps dereference it
    // without a check.
    if (!screenData) screenData = std::make_shared<ScreenData>();
    screenData->restore();
    appData = &AppData::inst();
    screenW = appData->stageW();
    screenH = appData->stageH();
    fps = Statics::FPS;
    // The clock must exist before drawScreen(), because createAnimation and createSkeleton use it
    // without a null check.
    juggler = kit::Juggler::create();
    if (auto main = MainClock::get())
        main->add(juggler);
    else
        kit::trace("ScreenBase > no main clock: ", screenId(), " does not run");
    drawScreen();
    if (screenData->showLayoutInfo()) activateLayoutTool();
    // The delayed calls sit in a clock the screen owns, so a strong pointer in them would form a
    // cycle and keep a dropped screen alive until they ran.
    std::weak_ptr<ScreenBase> weak = std::static_pointer_cast<ScreenBase>(sharedFromThis());
    // The tiny delay moves both calls out of build(): the factory can finish afterBuild first, and
    // startScreen is queued ahead of the event that announces the loaded assets.
    juggler->delayCall([weak] { if (auto s = weak.lock()) s->startScreen(); }, 0.0001);
    juggler->delayCall([weak] { if (auto s = weak.lock()) s->clearAssets(); }, 0.0001);
}

void ScreenBase::activateLayoutTool() {
    // Copies a typed item map into the tool's common table type, leaving out null entries.
    auto table = [](const auto& items) {
        LayoutTool::Table out;
        for (const auto& [id, item] : items)
            if (item) out.emplace(id, item);
        return out;
    };
    layoutTool = LayoutTool::create(table(images), table(regions), table(animations), table(buttons), screenData,
                                    getLayoutConfig());
    // Puts the tool's lower edge on the bottom of the stage; the addChild that follows places it
    // above all that drawScreen added.
    layoutTool->setPosition(0, screenH - layoutTool->height());
    addChild(layoutTool);
}

std::map<std::string, bool> ScreenBase::getLayoutConfig() const {
    return {{"hl", true}, {"hc", true}, {"hr", true}, {"vt", true}, {"vc", true}, {"vb", true}};
}

void ScreenBase::clearAssets() { dispatchEventWith(Events::EVT_ASSETS_LOADED); }

// The order matters twice. Atlases come before whatever takes textures from them, and fonts before
// the text fields that name them. The four layers are added up front, so they fix the stacking
// whatever the build order: buttons are built before animations and still lie above them. Text
// fields and input fields go straight onto the screen after the layers, hence on top of them.
void ScreenBase::drawScreen() {
    createTextureAtlases();
    initBg();
    spImages = kit::Sprite::create();
    spAnimations = kit::Sprite::create();
    spRegions = kit::Sprite::create();
    spButtons = kit::Sprite::create();
    addChild(spImages);
    addChild(spAnimations);
    addChild(spRegions);
    addChild(spButtons);
    initFonts();
    initImages();
    initBtns();
    initFields();
    initAnimations();
    initSkeletons();
    initRegions();
    initSnd();
    initInputFields();
    initScreen();
}

void ScreenBase::initScreen() {
    // Held weakly: the screen holds its clock, and the clock must not keep the screen alive.
    if (juggler) juggler->addHeldWeakly(std::static_pointer_cast<ScreenBase>(sharedFromThis()));
}

// ---- atlases and background

void ScreenBase::createTextureAtlases() {
    // Starts from the atlases the previous screen handed over; an id already present is skipped in
    // the loop, so its texture is neither loaded nor drawn again.
    textureAtlases = Assets::fGetCarriedOver();
    auto* rt = kit::Runtime::current();
    for (const auto& [id, item] : screenData->textureAtlases()) {
        if (textureAtlases.count(id)) continue;
        if (item->isClip()) {
            // A clip is an SVG file below "clips/", drawn frame by frame into an atlas named after the atlas id.
            const std::string file = CLIP_FOLDER + item->gfx() + ".svg";
            auto bytes = Assets::synchronousLoadFile(file);
            auto clip = bytes ? kit::VectorClip::loadBytes(*bytes, item->gfx()) : nullptr;
            if (!clip || !rt) {
                kit::trace("ScreenBase createTextureAtlases > no vector clip named ", item->gfx(), " for ", id);
                continue;
            }
            // Drawn at the density of the screen's other pictures, so the clip is as sharp as they are.
            const double factor = appData ? appData->contentScaleFactor() : 1;
            // Rounds the density down to 1, 2 or 4: a factor of 3 draws the clip at 2, 1.5 draws
            // it at 1, and 5 stays at 4.
            const double scale = factor >= 4 ? 4 : factor >= 2 ? 2 : 1;
            textureAtlases[id] = SpritesheetMaker::makeSpriteSheet(*clip, rt->textures(), id, scale);
            continue;
        }
        const auto& pictures = Assets::fGetLoaders();
        auto it = pictures.find(id);
        // An atlas without a loaded picture gets no entry at all. The create functions therefore
        // test for both a missing id and a null atlas.
        if (it == pictures.end()) continue;
        if (!it->second || it->second->empty()) {
            kit::trace("!!!*** ScreenBase createTextureAtlases > null bitmap for ", id);
            continue;
        }
        std::shared_ptr<kit::Texture> texture;
        if (rt)
            texture = AssetLoader::textureOf(rt->textures(), *it->second, Statics::GFX_FOLDER + item->gfx(), item->textureScale());
        if (!texture || texture->isEmpty()) {
            kit::trace("!!!*** ScreenBase createTextureAtlases > Texture error for ", id);
            continue;
        }
        // The description parsed when the screen description was read, read here as it stands.
        textureAtlases[id] = item->xml() ? AtlasTexture::create(texture, item->xml()->node(), item->xmlPath())
                                         : AtlasTexture::create(texture, std::string(), item->xmlPath());
    }
}

// Picks a plain quad or a picture, sizes it, then aligns it. With no image named, the background
// is a quad in the description's colour; an image named without an atlas is logged and gives a
// white quad. The bgQuad member holds whichever object was made, so the sizing and alignment below
// need one path.
void ScreenBase::initBg() {
    const auto& bg = *screenData->bg();
    const double sw = screenW, sh = screenH;
    auto missing = [&] {
        kit::trace("!!!!!!!");
        kit::trace("ScreenBase initBg > Texture ", bg.bgImage(), " not found in atlas ", bg.atlas());
        kit::trace("!!!!!!!");
    };
    bool picture = false;
    if (bg.bgImage().empty()) {
        // The 2 by 2 size is a placeholder; a plain quad is stretched to the stage further down.
        bgQuad = kit::Quad::create(2, 2, bg.bgColor());
    } else if (bg.atlas().empty()) {
        missing();
        bgQuad = kit::Quad::create(2, 2, 0xFFFFFF);
    } else {
        std::shared_ptr<kit::Texture> tx;
        auto a = textureAtlases.find(bg.atlas());
        if (a != textureAtlases.end() && a->second) tx = a->second->getTexture(bg.bgImage());
        // Tiling replaces the small texture by one as large as the display area, so the fitting
        // below sees the tiled size and not that of a single tile.
        if (tx && bg.tiled()) tx = tileBackground(tx);
        if (tx) {
            bgImage = kit::Image::create(tx);
            bgQuad = bgImage;
        } else {
            missing();
            bgQuad = kit::Quad::create(2, 2, 0xFFFFFF);
        }
        picture = true;
    }
    if (!picture) {
        bgQuad->setWidth(sw);
        bgQuad->setHeight(sh);
    } else if (bg.fit()) {
        // The size is read once, before resizing, because both ratio formulas need the original
        // sides. On an 800 by 600 stage a 400 by 500 picture has gaps of 400 and 100, so it
        // becomes 800 wide and 500 * 800 / 400 = 1000 high. A picture at least as large as the
        // stage on both sides keeps its size.
        const double w = bgQuad->width(), h = bgQuad->height();
        if (w < sw && h < sh) {
            // The side with the larger gap in stage units meets the stage; the other keeps the ratio.
            if (sw - w >= sh - h) {
                bgQuad->setWidth(sw);
                bgQuad->setHeight(h * sw / w);
            } else {
                bgQuad->setHeight(sh);
                bgQuad->setWidth(w * sh / h);
            }
        } else if (w < sw) {
            bgQuad->setWidth(sw);
            bgQuad->setHeight(h * sw / w);
        } else if (h < sh) {
            bgQuad->setHeight(sh);
            bgQuad->setWidth(w * sh / h);
        }
    }
    // Alignment uses the final size, so it has to follow the fitting. A 1000 high picture centred
    // on a 600 high stage gets y = 300 - 500 = -200, cutting both ends equally. Other alignment
    // values leave the position as it is.
    if (bg.alignH() == "c") bgQuad->setX(sw / 2 - bgQuad->width() / 2);
    if (bg.alignV() == "c")
        bgQuad->setY(sh / 2 - bgQuad->height() / 2);
    else if (bg.alignV() == "b")
        bgQuad->setY(sh - bgQuad->height());
    bgQuad->setTouchable(false);
    // Index 0 keeps the background beneath everything, even if an override has added children
    // before calling this.
    addChildAt(bgQuad, 0);
}

// Falls back to the stage size where the display size is unknown. When no render texture can be
// made, the single tile is returned and serves as an ordinary background picture.
std::shared_ptr<kit::Texture> ScreenBase::tileBackground(const std::shared_ptr<kit::Texture>& tile) {
    const int w = static_cast<int>(tile->width()), h = static_cast<int>(tile->height());
    double areaW = appData->displayW() > 0 ? appData->displayW() : screenW;
    double areaH = appData->displayH() > 0 ? appData->displayH() : screenH;
    // The sides were cut to whole numbers, so a tile narrower than one unit counts as 0 and must
    // not reach the divisions below.
    if (w <= 0 || h <= 0 || !kit::Runtime::current()) return tile;
    auto target = kit::RenderTexture::create(areaW, areaH, true, 1);
    if (!target) return tile;
    auto stamp = kit::Image::create(tile);
    // Rounded up so the last column and row reach the edge: a 1000 by 600 area with 300 by 200
    // tiles takes 4 columns and 3 rows, the fourth column starting at 900 and running past the
    // border.
    const int cols = static_cast<int>(std::ceil(areaW / w)), rows = static_cast<int>(std::ceil(areaH / h));
    // Runs now and again whenever the texture has to be redrawn, long after this function has
    // returned, so it holds the stamp and the counts by value. The target arrives as a parameter;
    // captured, it would own itself through its redraw callback.
    auto tileAll = [stamp, cols, rows, w, h](kit::RenderTexture& into) {
        into.drawBundled([&] {
            for (int c = 0; c < cols; ++c)
                for (int r = 0; r < rows; ++r) {
                    stamp->setPosition(c * w, r * h);
                    into.draw(*stamp);
                }
        });
    };
    tileAll(*target);
    target->setRedraw(tileAll);  // after a reset emptied it
    _tiledBg = target;
    return target;
}

// ---- items

void ScreenBase::initFonts() {
    const auto& pictures = Assets::fGetFontLoaders();
    auto* rt = kit::Runtime::current();
    for (const auto& [id, item] : screenData->fonts()) {
        auto it = pictures.find(id);
        if (it == pictures.end() || !it->second || !item->xml() || !rt) {
            kit::trace("ScreenBase initFonts > font not found: ", id);
            continue;
        }
        auto texture = AssetLoader::textureOf(rt->textures(), *it->second, Statics::FONT_FOLDER + item->gfx(), 1);
        // Registered under the description's own id, the name by which text items refer to the
        // font. This has to happen before initFields creates the fields.
        kit::TextField::registerBitmapFont(kit::BitmapFont::create(texture, item->xml()->node(), item->xmlPath()), id);
        fonts[id] = id;
        kit::trace("Bitmap font created!: ", id);
    }
}

// Children added later lie on top, so walking the items in order also sets how the images overlap.
// Items with load() off are skipped, as in the other loops that test it.
void ScreenBase::initImages() {
    for (const auto& item : screenData->imagesInOrder())
        if (item->load()) createImageFromData(item);
}

// Builds the image, files it under its id and binds its release and press handlers. A handler name
// that is empty or not registered is passed over, leaving the image without that reaction.
std::shared_ptr<ClickImg> ScreenBase::createImageFromData(const std::shared_ptr<ImageData>& item) {
    auto img = createImage(*item);
    images[item->itemId()] = img;
    bool bound = false;
    if (!item->callback().empty() && fGetMethod(item->callback())) {
        bindListener(*img, Events::EVT_RELEASE, item->callback());
        bound = true;
    }
    if (!item->press().empty() && fGetMethod(item->press())) {
        bindListener(*img, Events::EVT_PRESS, item->press());
        bound = true;
    }
    // Touch is switched on just for images that react to it, by a bound handler or by dragging.
    if (bound || item->drag()) img->enableTouch(true);
    return img;
}

std::shared_ptr<ClickImg> ScreenBase::createImage(const ImageData& item) {
    std::shared_ptr<kit::Texture> tx;
    if (!item.imageAtlas().empty()) {
        auto a = textureAtlases.find(item.imageAtlas());
        if (a != textureAtlases.end() && a->second)
            tx = a->second->getTexture(item.imageFile());
        else
            kit::trace("ScreenBase createImage ", item.itemId(), " - atlas not found ", item.imageAtlas());
    }
    if (!tx) {
        kit::trace("ScreenBase - null texture for ", item.itemId(), " from atlas ", item.imageAtlas());
        tx = kit::Texture::empty();  // an image that draws nothing, so screen classes still find it
    }
    auto img = ClickImg::create(tx);
    img->draggable = item.drag();
    correctAlign(*img, item);
    img->setAlpha(item.alpha());
    img->setName(item.itemId());
    if (item.hidden()) img->setVisible(false);
    spImages->addChild(img);
    return img;
}

void ScreenBase::initBtns() {
    for (const auto& item : ScreenData::inDocumentOrder(screenData->buttonData()))
        if (item->load()) buttons[item->itemId()] = createBtn(*item);
}

// An atlas or texture that cannot be found still yields a button, with an empty texture, so
// lookups by id succeed and the label and handler are kept.
std::shared_ptr<kit::Button> ScreenBase::createBtn(const BtnData& item) {
    std::shared_ptr<kit::Texture> tx;
    if (!item.textureAtlas().empty()) {
        auto a = textureAtlases.find(item.textureAtlas());
        if (a != textureAtlases.end() && a->second) tx = a->second->getTexture(item.gfx());
    }
    if (!tx) {
        kit::trace("ScreenBase createBtn > no texture ", item.gfx(), " in atlas ", item.textureAtlas(), " for ",
                   item.itemId());
        tx = kit::Texture::empty();
    }
    auto btn = kit::Button::create(tx, item.label());
    correctAlign(*btn, item);
    if (item.hidden()) btn->setVisible(false);
    btn->setEnabled(item.enabled());
    btn->setScaleWhenDown(item.pressScale());
    btn->setAlphaWhenDisabled(item.disabledAlpha());
    spButtons->addChild(btn);
    btn->setName(item.itemId());
    if (!item.triggered().empty() && fGetMethod(item.triggered())) bindListener(*btn, Events::TRIGGERED, item.triggered());
    return btn;
}

void ScreenBase::initFields() {
    for (const auto& item : ScreenData::inDocumentOrder(screenData->textfields()))
        if (item->load()) textfields[item->itemId()] = createField(*item);
}

std::shared_ptr<kit::TextField> ScreenBase::createField(const TxtData& item) {
    auto field = kit::TextField::create(item.width(), item.height(), item.txt(), item.font(), item.pt(), item.color());
    field->setVAlign(item.vAlign());
    field->setHAlign(item.hAlign());
    // Text lies above the layers; being untouchable, it lets taps through to a button underneath.
    field->setTouchable(false);
    correctAlign(*field, item);
    field->setVisible(!item.hidden());
    addChild(field);
    return field;
}

void ScreenBase::initAnimations() {
    for (const auto& item : ScreenData::inDocumentOrder(screenData->animations()))
        if (item->load()) createAnimation(item);
}

std::shared_ptr<Animation> ScreenBase::createAnimation(const std::shared_ptr<AnimData>& item) {
    std::vector<std::shared_ptr<kit::Texture>> frames;
    auto a = textureAtlases.find(item->atlasId());
    if (a != textureAtlases.end() && a->second) frames = a->second->getTextures(item->textureId());
    if (frames.empty()) {
        kit::trace("ScreenBase createAnimation > no frames ", item->textureId(), " in atlas ", item->atlasId(),
                   " for ", item->itemId());
        // One empty frame stands in for the missing ones, so the animation exists under its id and
        // can be started like the others.
        frames.push_back(kit::Texture::empty());
    }
    auto anim = std::make_shared<Animation>();
    anim->initWithFrames(frames);
    animations[item->itemId()] = anim;
    correctAlign(*anim, *item);
    anim->loop = item->loop();
    anim->setVisible(!item->hidden());
    anim->setName(item->itemId());
    anim->setFps(item->fps());
    anim->animData = item;
    if (!item->callback().empty() && fGetMethod(item->callback()))
        bindListener(*anim, Events::EVT_ANIM_DONE, item->callback());
    // The random frame is chosen before start(), so playback sets off from it; a paused animation
    // simply shows it.
    if (item->randomStart()) anim->randomFrame();
    spAnimations->addChild(anim);
    // A paused animation joins the clock too, so a later start() is enough to set it going.
    juggler->add(anim);
    if (!item->paused()) anim->start();
    return anim;
}

void ScreenBase::initSkeletons() {
    for (const auto& item : ScreenData::inDocumentOrder(screenData->skeletons()))
        if (item->load()) createSkeleton(item);
}

// Reads the file at once but gets the armature through an event. An unreadable file is logged and
// leaves no entry in skeletons, so code that looks one up must allow for its absence.
void ScreenBase::createSkeleton(const std::shared_ptr<SkeletonData>& item) {
    auto bytes = Assets::synchronousLoadFile(item->texturePath());
    if (!bytes) {
        kit::trace("ScreenBase createSkeleton > could not read ", item->texturePath(), " for ", item->itemId());
        return;
    }
    std::optional<kit::TextureFactory> textures;
    if (auto* rt = kit::Runtime::current()) textures = rt->textures();
    auto factory = BonesFactory::create(item, textures);
    // The map keeps the factory alive while it parses. The key is cast to the dispatcher base
    // because the handler looks the factory up by the event's target, and both pointers must be of
    // the same base to compare equal.
    _bonesFactories[static_cast<const kit::EventDispatcher*>(factory.get())] = factory;
    std::weak_ptr<ScreenBase> weak = std::static_pointer_cast<ScreenBase>(sharedFromThis());
    // The listener is in place before parseData starts, so the completion cannot be missed.
    factory->addEventListener(kit::Event::COMPLETE, this, KEY, [weak](kit::Event& e) {
        if (auto s = weak.lock()) s->onBonesTextureParsed(e);
    });
    factory->parseData(std::vector<std::uint8_t>(bytes->begin(), bytes->end()), *juggler, item->texturePath());
}

void ScreenBase::onBonesTextureParsed(kit::Event& event) {
    auto it = _bonesFactories.find(event.target());
    // A target that is no longer in the map has been dealt with already, so a repeated event does
    // nothing.
    if (it == _bonesFactories.end()) return;
    // This copy keeps the factory alive after the erase; a reference into the map would dangle.
    auto factory = it->second;
    _bonesFactories.erase(it);
    const auto& item = factory->bonesData();
    factory->removeListenersOf(this);
    auto armature = factory->buildArmature(item->itemId());
    if (!armature) {
        kit::trace("ScreenBase onBonesTextureParsed > no armature ", item->itemId(), " in ", item->texturePath());
        return;
    }
    armature->setUserData(item);
    auto wrapper = ArmatureWrapper::create(armature);
    skeletons[item->itemId()] = wrapper;
    if (juggler) juggler->add(wrapper);
    wrapper->gotoAndPlay(item->motion());
    // The motion is started even for a paused item and then stopped, so the armature rests in that
    // motion and not in some undefined one.
    if (item->isPaused()) wrapper->stop();
    // A step of zero length applies the pose without moving time on; the bounds measured below are
    // those of this pose.
    armature->advanceTime(0);
    armature->updateSlotOrder();
    auto display = armature->display();
    // The display's own units are the file's pixels: the variant's scale brings it to stage units.
    const double fileScale = armature->scale() > 0 ? armature->scale() : 1;
    // With an item scale of 0.5 and a file scale of 2 the display is scaled by 0.25, so 400 file
    // pixels take up 100 stage units.
    const double s = item->scale() / fileScale;
    display->setScaleX(item->flipH() ? -s : s);
    display->setScaleY(s);
    // The bounds in the display's own units (the file's pixels), brought to stage units by the same scale.
    const kit::Rectangle own = display->getBounds(display.get());
    const kit::Rectangle b{own.x * s, own.y * s, own.width * s, own.height * s};
    const double mw = b.width, mh = b.height;
    double x = item->x(), y = item->y();
    const std::string& ah = item->alignH();
    // The armature's origin may lie inside its figure, so the bounds' offset counts as well. With
    // x = 300, b.x = -20 and a width of 100, "l" gives 320 and "c" gives 270: the left edge, or
    // the middle, then falls on 300. Other values place the origin itself on x.
    x -= ah == "l" ? b.x : ah == "c" ? mw / 2 + b.x : ah == "r" ? mw + b.x : 0;
    const std::string& av = item->alignV();
    y -= av == "t" ? b.y : av == "c" ? mh / 2 + b.y : av == "b" ? mh + b.y : 0;
    display->setX(x);
    display->setY(y);
    if (spAnimations) spAnimations->addChild(display);
}

void ScreenBase::initRegions() {
    for (const auto& item : ScreenData::inDocumentOrder(screenData->regions())) {
        auto region = RegionSprite::create(item);
        if (item->hidden()) region->setVisible(false);
        spRegions->addChild(region);
        regions[item->itemId()] = region;
        // Regions lie above images and animations, so one without events is made untouchable and
        // does not swallow touches meant for what is below. Events whose handler is not registered
        // are left unbound.
        if (item->hasEvents()) {
            region->makeTouchListener();
            for (const auto& [type, binding] : item->events())
                if (fGetMethod(binding.eventSelector())) bindListener(*region, type, binding.eventSelector());
        } else {
            region->setTouchable(false);
        }
    }
}

void ScreenBase::initSnd() {
    auto& snd = SndMgr::inst();
    const auto& autoplay = screenData->autoPlaySnd();
    // Music from the previous screen goes on only if this description autoplays some music itself.
    // An empty autoplay list counts as having none, so the music stops.
    if (std::none_of(autoplay.begin(), autoplay.end(), [](const auto& a) { return a->isMusic(); })) snd.stopMusic();
    for (const auto& item : autoplay) {
        // A sound still running from the previous screen is left to play on; starting it again
        // would make it audibly jump back.
        if (snd.isPlaying(item->itemId())) {
            kit::trace("ScreenBase initSnd > Sound '", item->itemId(), "' was carried over");
            continue;
        }
        playAudioByData(*item);
    }
}

void ScreenBase::initInputFields() {
    for (const auto& item : ScreenData::inDocumentOrder(screenData->inputFields()))
        if (item->load()) inputFields[item->itemId()] = createInputField(*item);
}

std::shared_ptr<kit::TextInput> ScreenBase::createInputField(const TxtInputData& item) {
    auto input = kit::TextInput::create(item.width(), item.height());
    input->setBackgroundColor(item.bgColor());
    input->setBackgroundAlpha(item.bgAlpha());
    correctAlign(*input, item);
    input->setFontSize(item.pt());
    input->setFontFamily(item.font());
    addChild(input);
    input->setText(item.txt());
    return input;
}

// Applies size, pivot, scale, mirror and rotation first and the position last, because the
// alignment offset depends on the resulting size. A width or height of 0 means the object keeps
// its own.
void ScreenBase::correctAlign(kit::DisplayObject& object, const AlignableData& item) const {
    if (item.width() != 0) object.setWidth(item.width());
    if (item.height() != 0) object.setHeight(item.height());
    // Pivots are fractions of the size: 0.5 on an object 200 wide puts the pivot at 100.
    if (item.pivotX() != 0) object.setPivotX(object.width() * item.pivotX());
    if (item.pivotY() != 0) object.setPivotY(object.height() * item.pivotY());
    if (item.scale() != 1) object.setScale(item.scale());
    // Mirroring negates the current scale, so it must come after the scale is set, or the sign
    // would be lost.
    if (item.flipH()) object.setScaleX(-object.scaleX());
    object.setRotation(item.rotation());
    double x = item.x(), y = item.y();
    // The offset is applied here just for sides without a written size, which are unknown until
    // the object exists: at x = 300 an object 80 wide goes to 220 for "r" and 260 for "c". Items
    // with a written size had their offsets worked out during parsing, and shifting again would
    // count them twice.
    if (item.width() == 0) {
        if (item.alignH() == "r")
            x -= object.width();
        else if (item.alignH() == "c")
            x -= object.width() / 2;
    }
    if (item.height() == 0) {
        if (item.alignV() == "b")
            y -= object.height();
        else if (item.alignV() == "c")
            y -= object.height() / 2;
    }
    object.setX(x);
    object.setY(y);
}

}  // namespace framework
