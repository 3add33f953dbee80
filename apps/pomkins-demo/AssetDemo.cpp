/*
 * Loads prepared assets from a folder, shows them under one root sprite and plays them. The
 * constructor runs build, which sets out the images, text and button and passes the skeleton bytes
 * to the bones factory; its COMPLETE event leads to onSkeletonParsed, which builds the armature.
 * If the folder is missing, the shared pointers stay null, which is why the destructor tests them.
 */
#include "AssetDemo.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "kit/audio/AudioEngine.h"
#include "kit/core/Juggler.h"
#include "kit/render/Painter.h"
#include "kit/audio/Sound.h"
#include "kit/display/BitmapFont.h"
#include "kit/display/Button.h"
#include "kit/display/Image.h"
#include "kit/display/Stage.h"
#include "kit/display/TextField.h"
#include "kit/runtime/Log.h"
#include "kit/textures/TextureAtlas.h"

namespace {
// A file that cannot be opened gives an empty vector, since the stream iterator then equals the
// end iterator at once.
std::vector<std::uint8_t> readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

AssetDemo::AssetDemo(kit::Runtime& runtime, std::filesystem::path folder)
    : _runtime(runtime), _folder(std::move(folder)) {
    if (!std::filesystem::is_directory(_folder)) {
        kit::trace("AssetDemo > no asset folder at ", _folder.string(), ": the asset demo is left out");
        return;
    }
    build();
}

AssetDemo::~AssetDemo() {
    if (_loop) _loop->stop();
    if (_bones) _bones->dispose();
    if (_nest) _nest->dispose();
    if (_root) _root->removeFromParent(true);
}

void AssetDemo::build() {
    _root = kit::Sprite::create();
    _root->setPosition(330, 250);
    _runtime.stage()->addChild(_root);

    // The atlas variant of the window's density, its textures in stage units.
    const double factor = _runtime.painter().contentScaleFactor();
    // A factor of 3 picks the @2x file with scale 2. The suffix and the scale must share the same
    // thresholds, or the textures get the wrong stage size.
    const char* suffix = factor >= 4 ? "@4x" : factor >= 2 ? "@2x" : "";
    const double scale = factor >= 4 ? 4 : factor >= 2 ? 2 : 1;
    auto atlas = kit::TextureAtlas::fromFiles(_runtime.textures(), (_folder / "gfx" / (std::string("sample") + suffix + ".xml")).string(), scale);
    double x = 0;
    for (const auto& name : atlas->getNames()) {
        auto img = kit::Image::create(atlas->getTexture(name));
        img->setPosition(x, 0);
        _root->addChild(img);
        // Images run left to right with a gap of 8: two that are 32 wide would sit at 0 and 40.
        x += img->width() + 8;
    }

    auto font = kit::BitmapFont::fromFiles(_runtime.textures(), (_folder / "font" / "sample.fnt").string());
    kit::TextField::registerBitmapFont(font, "sample");
    auto text = kit::TextField::create(170, 24, "Sample font 123", "sample", 16, 0x3a2a1a);
    text->setPosition(0, 70);
    _root->addChild(text);

    auto loopBytes = readAll(_folder / "audio" / "sample_loop.ogg");
    if (auto loop = kit::Sound::fromOgg(loopBytes)) _loop = loop->play(0, 999, 0.4);
    auto tapBytes = readAll(_folder / "audio" / "sample_tap.wav");
    auto tap = kit::Sound::fromRawPcm(tapBytes, 1);
    auto button = kit::Button::create(atlas->getTexture("box"), "Tap");
    button->setPosition(110, 0);
    // The lambda keeps its own pointer to the sound, so the sound lives as long as the listener
    // does.
    button->addEventListener(kit::Event::TRIGGERED, [tap](kit::Event&) {
        if (tap) tap->play();
    });
    _root->addChild(button);

    _bones = std::make_shared<kit::BonesFactory>(_runtime.textures());
    // The listener goes on before parseData is called, so the event cannot be missed however soon
    // parsing ends.
    _bones->addEventListener(kit::Event::COMPLETE, [this](kit::Event&) { onSkeletonParsed(); });
    auto skeleton = readAll(_folder / "animation" / (std::string("nest") + suffix + ".png"));
    _bones->parseData(std::move(skeleton), *_runtime.juggler(), "nest");
}

void AssetDemo::onSkeletonParsed() {
    _nest = _bones->buildArmature("nest");
    if (!_nest) return;
    auto display = _nest->display();
    // The armature is measured in the file's pixels: shown at stage size.
    const double factor = _runtime.painter().contentScaleFactor();
    // The thresholds must match the suffix choice in build: an @4x skeleton is shown at 0.25, an
    // @2x one at 0.5.
    display->setScale(1.0 / (factor >= 4 ? 4 : factor >= 2 ? 2 : 1));
    display->setPosition(-90, 30);
    display->setName("nest");
    _root->addChild(display);
    _runtime.juggler()->add(_nest);
    _nest->gotoAndPlay("cheep");
}
