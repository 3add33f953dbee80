/*
 * Builds screens from inline XML and checks their display tree, placement, event binding, clocks,
 * sounds, fonts and clean-up. ProbeScreen is registered with ScreenFactory as test.ProbeScreen,
 * and probe() has the fixture build a description of that type with the prefix test., so most
 * tests go through the factory. frames(n) moves the fixture's clock on; startScreen and skeletons
 * are put off to a later frame and show only after that. Loops that build several screens dispose
 * each one before they build the next.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/evt/Events.h"
#include "framework/screendata/ImageData.h"
#include "framework/screendata/RegionData.h"
#include "framework/screens/ScreenBase.h"
#include "framework/sprites/Animation.h"
#include "framework/sprites/ArmatureWrapper.h"
#include <nlohmann/json.hpp>

#include "kit/bones/Armature.h"
#include "kit/bones/BonesFixture.h"
#include "kit/bones/PngTextChunk.h"
#include "kit/bones/SkeletonData.h"
#include "framework/sprites/ClickImg.h"
#include "framework/sprites/RegionSprite.h"
#include "kit/display/BitmapFont.h"
#include "kit/display/Button.h"
#include "kit/display/Image.h"
#include "kit/display/TextField.h"
#include "kit/display/TextInput.h"
#include "kit/display/Quad.h"
#include "kit/render/Painter.h"
#include "kit/geom/Rectangle.h"
#include "kit/textures/Texture.h"
#include "kit/textures/TextureRoot.h"
#include "kit/textures/TextureAtlas.h"
#include "kit/xml/XmlDocument.h"
#include "framework/screens/ScreenFixture.h"

using namespace framework;

namespace {

// A screen class that records its hooks and offers two public handlers to its description.
class ProbeScreen : public ScreenBase {
public:
    ProbeScreen(std::shared_ptr<kit::DisplayObjectContainer> parent, std::shared_ptr<ScreenData> data)
        : ScreenBase(std::move(parent), std::move(data)) {
        // The names are what a description writes in its callback and press attributes. secret is
        // left out on purpose, so that a test can ask for it and find nothing.
        registerHandler("onTap", &ProbeScreen::onTap);
        registerHandler("onPressed", &ProbeScreen::onPressed);
    }
    // The targets are kept as raw pointers, so they may be compared only while the items live.
    void onTap(kit::Event& e) { taps.push_back(e.target()); }
    void onPressed(kit::Event&) { ++presses; }
    // Replaces the base method, so the count tells how often the screen's own clock has stepped
    // it.
    void advanceTime(double) override { ++advances; }
    void afterBuild() override { calls.push_back("afterBuild"); }

    using ScreenBase::correctAlign;
    // Gives the tests access to listen() with a member function as handler, on any dispatcher they
    // choose.
    void listenTo(kit::EventDispatcher& target, const std::string& type) { listen(target, type, &ProbeScreen::onTap); }
    using ScreenBase::navigateWithTransitionData;
    using ScreenBase::pauseScreen;
    using ScreenBase::playSndById;
    // The screen keeps ownership; the pointer must not be used after dispose().
    kit::Quad* background() const { return bgQuad.get(); }
    // The index follows the stacking order from the bottom: 0 images, 1 animations, 2 regions, 3
    // buttons. It is not checked, so only 0 to 3 may be passed.
    kit::Sprite* layer(int i) const {
        const std::shared_ptr<kit::Sprite>* l[] = {&spImages, &spAnimations, &spRegions, &spButtons};
        return l[i]->get();
    }

    std::vector<std::string> calls;
    std::vector<kit::EventDispatcher*> taps;
    int presses = 0;
    int advances = 0;

protected:
    // The base builds the screen first, so the entry in calls means that its initialisation is
    // finished.
    void initScreen() override {
        ScreenBase::initScreen();
        calls.push_back("initScreen");
    }
    void startScreen() override { calls.push_back("startScreen"); }
    void secret(kit::Event&) { ++presses; }  // protected: never bound
};

// The initialiser runs the registration before main() starts the tests; the value itself is never
// read.
const bool registered = [] {
    ScreenFactory::registerClass<ProbeScreen>("test.ProbeScreen");
    return true;
}();

// The parsed document is local and ends with the call, while the record built from its root lives
// on.
template <class T>
std::shared_ptr<T> record(const std::string& xml) {
    kit::XmlDocument doc;
    EXPECT_TRUE(doc.parse(xml)) << xml;
    return std::make_shared<T>(doc.root());
}

class ScreenBaseTest : public fwtest::ScreenFixture {
protected:
    // Gives null, with a failed check, when the factory built another class. Tests that build more
    // than one screen pass an id of their own for each.
    std::shared_ptr<ProbeScreen> probe(const std::string& body, const std::string& id = "probe") {
        auto s = build(describe(id, body, "ProbeScreen"), "test.");
        auto p = std::dynamic_pointer_cast<ProbeScreen>(s);
        EXPECT_TRUE(p);
        return p;
    }
    // Writes an empty asset first and then saves an 8 by 8 white picture over it. The ASSERT
    // leaves only this helper, not the test that called it.
    static void writePng(const std::string& rel) {
        fwtest::writeAsset(rel, "");
        ASSERT_TRUE(kit::Bitmap(8, 8, kit::Rgba{255, 255, 255, 255}).savePng((fwtest::assetFolder() / rel).string()));
    }
    static const std::string UI;
};
// The tests rely on two pictures of this atlas: box, which is 100 units wide, and wide, which is
// 256 by 192.
const std::string ScreenBaseTest::UI = R"(<textures><atlas id="ui">ui/ui.xml</atlas></textures>)";

TEST_F(ScreenBaseTest, CorrectAlignPlacesByTheAlignmentTable) {
    // The edges expected for a quad of 100 by 50 on a stage of 512 by 384. Centred with x -88, its
    // left edge is (512 - 100) / 2 - 88 = 118. With w 200 and scale 0.5 the centring uses 200,
    // giving 156, while the drawn width is 100 * 0.5 = 50. A flipped quad extends to the left of
    // its x, here from 10 to -90.
    struct Case {
        const char* xml;
        double left, right, top, bottom;
    } cases[] = {
        {R"(<i alignh="c" alignv="c" x="-88" y="0"/>)", 118, 218, 167, 217},
        {R"(<i alignh="r" alignv="b" x="-5" y="-5"/>)", 407, 507, 329, 379},
        {R"(<i alignh="l" alignv="t" x="5" y="5"/>)", 5, 105, 5, 55},
        {R"(<i w="100%" alignh="c" x="0"/>)", 0, 512, 0, 50},
        {R"(<i pivotx="0.5" pivoty="0.5" alignh="c" alignv="c" x="0" y="0"/>)", 156, 256, 142, 192},
        {R"(<i scale="0.5" alignh="c" x="0"/>)", 231, 281, 0, 25},
        {R"(<i w="200" scale="0.5" alignh="c" x="0"/>)", 156, 206, 0, 25},
        {R"(<i flip_h="true" alignh="l" x="10"/>)", -90, 10, 0, 50},
    };
    // Made directly and not by the factory, since placing a quad needs no built layers.
    auto screen = std::make_shared<ProbeScreen>(holder, std::make_shared<ScreenData>());
    for (const auto& c : cases) {
        auto quad = kit::Quad::create(100, 50);
        screen->correctAlign(*quad, *record<ImageData>(c.xml));
        // The quad has no parent, so these bounds already include its own position, scale and
        // pivot.
        kit::Rectangle b = quad->getBounds(nullptr);
        EXPECT_NEAR(b.x, c.left, 1e-9) << c.xml;
        EXPECT_NEAR(b.x + b.width, c.right, 1e-9) << c.xml;
        EXPECT_NEAR(b.y, c.top, 1e-9) << c.xml;
        EXPECT_NEAR(b.y + b.height, c.bottom, 1e-9) << c.xml;
    }
    auto pivoted = kit::Quad::create(100, 50);
    screen->correctAlign(*pivoted, *record<ImageData>(R"(<i pivotx="0.5" pivoty="0.5" alignh="c" alignv="c"/>)"));
    // x() is where the pivot lies. It takes the anchor worked out without a pivot, (512 - 100) / 2
    // = 206, so the left edge is drawn 50 further left, at 156 as in the table.
    EXPECT_DOUBLE_EQ(pivoted->x(), 206);
    EXPECT_DOUBLE_EQ(pivoted->y(), 167);
}

TEST_F(ScreenBaseTest, RegionsTakeTheirWholeSizeAtTheParsedAnchor) {
    auto s = probe(R"(<regions><region id="a" w="40" h="20" alignh="c" alignv="c" x="0" y="0"/>
        <region id="b" w="33.5" h="20" x="0" y="0"/></regions>)");
    const auto& r = s->regionItems();
    ASSERT_EQ(r.size(), 2u);
    // The anchor uses the region's own size: (512 - 40) / 2 = 236 across and (384 - 20) / 2 = 182
    // down.
    EXPECT_DOUBLE_EQ(r.at("a")->x(), 236);
    EXPECT_DOUBLE_EQ(r.at("a")->y(), 182);
    EXPECT_DOUBLE_EQ(r.at("a")->width(), 40);
    EXPECT_DOUBLE_EQ(r.at("a")->height(), 20);
    // The fraction is cut off and not rounded up: 33.5 becomes 33.
    EXPECT_DOUBLE_EQ(r.at("b")->width(), 33);
}

TEST_F(ScreenBaseTest, BackgroundRows) {
    // By default a picture is stretched to the whole stage. With fit="false" the 256 by 192
    // picture keeps its size and is centred, (512 - 256) / 2 = 128 and (384 - 192) / 2 = 96,
    // unless an alignment says otherwise. When no picture is found a white quad takes its place,
    // over the full stage or, with fit="false", only 2 by 2.
    struct Case {
        const char* bg;
        std::uint32_t colour;  // of a plain quad; 0 for a picture
        double x, y, w, h;
        bool missingLogged;
    } cases[] = {
        {"", 0xFF0000, 0, 0, 512, 384, false},
        {R"(<bg color="0xffffff"/>)", 0xFFFFFF, 0, 0, 512, 384, false},
        {R"(<bg atlas="ui">wide</bg>)", 0, 0, 0, 512, 384, false},
        {R"(<bg atlas="ui" fit="false">wide</bg>)", 0, 128, 96, 256, 192, false},
        {R"(<bg atlas="ui" fit="false" alignv="b">wide</bg>)", 0, 128, 192, 256, 192, false},
        {R"(<bg atlas="ui" fit="false" alignh="l" alignv="t">wide</bg>)", 0, 0, 0, 256, 192, false},
        {R"(<bg>wide</bg>)", 0xFFFFFF, 0, 0, 512, 384, true},
        {R"(<bg atlas="ui" fit="false" alignh="l" alignv="t">nothing</bg>)", 0xFFFFFF, 0, 0, 2, 2, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        kit::Log::inst().clear();
        auto s = probe(UI + c.bg, "bg" + std::to_string(n++));
        auto* q = s->background();
        ASSERT_TRUE(q) << c.bg;
        // The background is the lowest child, below every layer, and must not catch touches meant
        // for what lies above it.
        EXPECT_EQ(s->getChildIndex(q), 0) << c.bg;
        EXPECT_FALSE(q->touchable());
        // A colour of 0 marks the rows that expect a picture, so black cannot be tested as a plain
        // colour in this table.
        if (c.colour) {
            EXPECT_EQ(q->color(), c.colour) << c.bg;
        } else {
            EXPECT_TRUE(dynamic_cast<kit::Image*>(q)) << c.bg;
        }
        EXPECT_NEAR(q->x(), c.x, 1e-9) << c.bg;
        EXPECT_NEAR(q->y(), c.y, 1e-9) << c.bg;
        EXPECT_NEAR(q->width(), c.w, 1e-9) << c.bg;
        EXPECT_NEAR(q->height(), c.h, 1e-9) << c.bg;
        // A picture that is not found logs the marker twice, any other row not at all.
        EXPECT_EQ(fwtest::countLines("!!!!!!!"), c.missingLogged ? 2 : 0) << c.bg;
        s->dispose();
    }
}

TEST_F(ScreenBaseTest, BuildsLayersInOrderAndImagesInDocumentOrder) {
    auto s = probe(UI + R"(<images><image id="zz" atlas="ui" asset="box"/><image id="aa" atlas="ui" asset="box"/>
        <image id="skip" atlas="ui" asset="box" load="false"/><image id="mm" atlas="ui" asset="box" hidden="true"/></images>
        <animations><anim id="walk" atlas="ui" texture_id="frame_" loop="true"/></animations>
        <regions><region id="r" w="10" h="10"/></regions>)");
    // The background and the four layers; there are no fields here that would add children above
    // them.
    ASSERT_EQ(s->numChildren(), 5);
    EXPECT_EQ(s->getChildAt(0).get(), s->background());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(s->getChildAt(i + 1).get(), s->layer(i)) << i;
    std::vector<std::string> names;
    for (const auto& c : s->layer(0)->children()) names.push_back(c->name());
    EXPECT_EQ(names, (std::vector<std::string>{"zz", "aa", "mm"}));
    // load="false" means the image is never built, whereas hidden="true" builds it and only makes
    // it invisible.
    EXPECT_FALSE(s->imageItems().count("skip"));
    EXPECT_FALSE(s->imageItems().at("mm")->visible());
    EXPECT_DOUBLE_EQ(s->imageItems().at("zz")->width(), 100);
    auto walk = s->animationItems().at("walk");
    // texture_id works as a name prefix: frame_ picks the two pictures in the atlas whose names
    // begin with it.
    EXPECT_EQ(walk->totalFrames(), 2);
    EXPECT_TRUE(walk->playing);
    // The animation runs on the screen's own juggler, so it stops together with the screen.
    EXPECT_TRUE(s->screenJuggler()->contains(walk.get()));
    EXPECT_EQ(s->layer(1)->numChildren(), 1);
    EXPECT_EQ(s->layer(2)->numChildren(), 1);
}

TEST_F(ScreenBaseTest, HandlersBindByNameOnlyWhenRegistered) {
    auto s = probe(UI + R"(<images>
        <image id="tap" atlas="ui" asset="box" callback="onTap"/>
        <image id="press" atlas="ui" asset="box" press="onPressed"/>
        <image id="missing" atlas="ui" asset="box" press="onNothing"/>
        <image id="hidden_op" atlas="ui" asset="box" callback="secret"/>
        <image id="drag" atlas="ui" asset="box" drag="true"/>
        <image id="plain" atlas="ui" asset="box"/></images>
        <regions><region id="hit" w="10" h="10" callback="onTap"/><region id="still" w="10" h="10"/></regions>)");
    // An image becomes touchable only when a handler was really bound or when it can be dragged.
    // missing and hidden_op name methods that are not registered, so they stay as untouchable as
    // plain.
    struct Case {
        const char* id;
        bool touchable;
    } cases[] = {{"tap", true}, {"press", true}, {"missing", false}, {"hidden_op", false}, {"drag", true}, {"plain", false}};
    for (const auto& c : cases) EXPECT_EQ(s->imageItems().at(c.id)->touchable(), c.touchable) << c.id;
    EXPECT_TRUE(kit::Log::inst().contains("ScreenBase fGetMethod > no function found called onNothing"));
    EXPECT_TRUE(kit::Log::inst().contains("ScreenBase fGetMethod > no function found called secret"));

    auto tap = s->imageItems().at("tap");
    tap->dispatchEventWith(Events::EVT_RELEASE, true);
    ASSERT_EQ(s->taps.size(), 1u);
    // The recorded target is the image itself and not the screen that handles the event.
    EXPECT_EQ(s->taps[0], tap.get());
    s->imageItems().at("press")->dispatchEventWith(Events::EVT_PRESS, true);
    s->imageItems().at("hidden_op")->dispatchEventWith(Events::EVT_RELEASE, true);
    // secret would have raised the same counter, so 1 also proves that the release on hidden_op
    // reached nothing.
    EXPECT_EQ(s->presses, 1);

    auto hit = s->regionItems().at("hit");
    EXPECT_TRUE(hit->touchable());
    // Regions report with TRIGGERED where images use EVT_RELEASE, but the same callback attribute
    // binds both.
    hit->dispatchEventWith(Events::TRIGGERED);
    EXPECT_EQ(s->taps.size(), 2u);
    EXPECT_FALSE(s->regionItems().at("still")->touchable());
}

TEST_F(ScreenBaseTest, StartScreenThenAssetsLoadedOnTheNextAdvance) {
    auto s = probe("");
    std::vector<std::string>& calls = s->calls;
    // Added after the build, yet still in time, because the event is held back until the first
    // advance.
    s->addEventListener(Events::EVT_ASSETS_LOADED, [&calls](kit::Event&) { calls.push_back("onAssetsLoaded"); });
    EXPECT_EQ(calls, (std::vector<std::string>{"initScreen", "afterBuild"}));
    EXPECT_EQ(s->advances, 0);
    frames(1);
    // Both come with the first frame, startScreen first, so a screen is started before anyone
    // hears that its assets are there.
    EXPECT_EQ(calls, (std::vector<std::string>{"initScreen", "afterBuild", "startScreen", "onAssetsLoaded"}));
    EXPECT_EQ(s->advances, 1);
    frames(2);
    EXPECT_EQ(s->advances, 3);
    // Neither startScreen nor the event is repeated on later frames.
    EXPECT_EQ(calls.size(), 4u);
}

TEST_F(ScreenBaseTest, PausingDetachesTheOwnClockAndNavigationStopsIt) {
    auto s = probe(R"(<transitions><t id="next_screen" target="probe"/></transitions>)");
    frames(1);
    s->pauseScreen(true);
    // Pausing is not counted: after two pauses a single resume, below, is enough to run again.
    s->pauseScreen(true);
    frames(2);
    EXPECT_EQ(s->advances, 1);
    s->pauseScreen(false);
    frames(1);
    EXPECT_EQ(s->advances, 2);
    std::vector<std::string> ids;
    s->addEventListener(Events::EVT_NAV_BY_DATA, [&ids](kit::Event& e) { ids.push_back(e.dataAs<std::string>()); });
    kit::Event none("x");
    // Called directly with an empty event, since it has the form of a handler. It must send the id
    // of the transition, not its target.
    s->nextScreen(none);
    EXPECT_EQ(ids, (std::vector<std::string>{"next_screen"}));
    // Touch is switched off at once, so a second tap cannot start another navigation while the
    // first is under way.
    EXPECT_FALSE(s->touchable());
    frames(2);
    // The clock stays stopped after navigation, so the count from before remains.
    EXPECT_EQ(s->advances, 2);
}

TEST_F(ScreenBaseTest, OnNavigateIgnoresTargetsThatAreNoButtons) {
    // ProbeScreen does not register onNavigate; the name comes with ScreenBase.
    auto s = probe(UI + R"(<images><image id="i" atlas="ui" asset="box" callback="onNavigate"/></images>
        <transitions><t id="next_screen" target="probe"/></transitions>)");
    int navs = 0;
    s->addEventListener(Events::EVT_NAV_BY_DATA, [&navs](kit::Event&) { ++navs; });
    s->imageItems().at("i")->dispatchEventWith(Events::EVT_RELEASE, true);
    EXPECT_EQ(navs, 0);
    // With no navigation started the screen has to stay usable.
    EXPECT_TRUE(s->touchable());
}

TEST_F(ScreenBaseTest, SoundsByIdAndAutoplay) {
    auto s = probe(R"(<audio><item id="music" looped="true" autoplay="true" music="true">m.wav</item>
        <item id="tap">tap.wav</item></audio>)");
    // The autoplay item was started during the build; no frame has passed yet.
    EXPECT_TRUE(SndMgr::inst().currentMusicChannel());
    // An unknown id gives a null channel and a log line, so a wrong id does not stop the screen.
    EXPECT_EQ(s->playSndById("nope"), nullptr);
    EXPECT_TRUE(kit::Log::inst().contains("No audio found for id: nope"));
    EXPECT_NE(s->playSndById("tap"), nullptr);
}

TEST_F(ScreenBaseTest, DisposeFreesLayersClockAndAtlases) {
    auto s = probe(UI + R"(<images><image id="i" atlas="ui" asset="box"/></images>
        <animations><anim id="walk" atlas="ui" texture_id="frame_"/></animations>)");
    // The atlas and the juggler are held here so that their state can be checked after the screen
    // has let go of them.
    auto atlas = s->atlases().at("ui");
    auto juggler = s->screenJuggler();
    ASSERT_TRUE(clock->contains(juggler.get()));
    kit::Log::inst().clear();
    s->removeFromParent();
    s->dispose();
    EXPECT_TRUE(kit::Log::inst().contains("Disposing ScreenBase probe"));
    EXPECT_TRUE(kit::Log::inst().contains("disposing atlas ui"));
    // The texture is emptied although this test still holds the atlas, so clean-up does not wait
    // for the last reference.
    EXPECT_TRUE(atlas->texture()->isEmpty());
    EXPECT_FALSE(clock->contains(juggler.get()));
    EXPECT_EQ(s->numChildren(), 0);
    EXPECT_TRUE(s->atlases().empty());
    // The second call finds everything gone already and has to get through without harm.
    s->dispose();
}

TEST_F(ScreenBaseTest, ScreenDroppedWithoutDisposeIsFreed) {
    // It steps itself on its own clock and listens to its own items and to an outside object.
    auto outside = kit::Sprite::create();
    // Weak pointers watch the screen and its clock without keeping them alive.
    std::weak_ptr<ProbeScreen> weak;
    std::weak_ptr<kit::Juggler> ownClock;
    {
        auto s = probe(UI + R"(<images><image id="tap" atlas="ui" asset="box" callback="onTap"/></images>
            <animations><anim id="walk" atlas="ui" texture_id="frame_"/></animations>
            <regions><region id="hit" w="10" h="10" callback="onTap"/></regions>)");
        // One listener sits on an object that outlives the screen, the next on an item that the
        // screen owns. A strong reference in the first would hold the screen through the outside
        // object; in the second it would close a cycle.
        s->listenTo(*outside, "poke");
        s->listenTo(*s->imageItems().at("tap"), "poke");
        frames(2);
        ASSERT_EQ(s->advances, 2);
        weak = s;
        ownClock = s->screenJuggler();
        // Takes away the parent's reference, so that s is the last one this test knows of when the
        // block ends.
        s->removeFromParent();
    }
    // Expires only if the clock, the items and the listeners all refer to the screen without
    // owning it.
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(ownClock.expired());
    frames(1);
    outside->dispatchEventWith("poke");  // the listener of the freed screen does nothing
}

TEST_F(ScreenBaseTest, ButtonsNavigateByTransitionFirstThenScreen) {
    // With both attributes the transition wins. With neither, the button only logs a line that
    // names it, and nothing is sent.
    struct Case {
        const char* attrs;
        const char* event;  // nullptr: no navigation
        const char* data;
    } cases[] = {
        {R"(transitionid="next_screen" screenid="other")", "onNavigateData", "next_screen"},
        {R"(screenid="other")", "onNavigateScreen", "other"},
        {"", nullptr, ""},
    };
    int n = 0;
    for (const auto& c : cases) {
        kit::Log::inst().clear();
        auto s = probe(UI + R"(<btns><btn id="go" atlas="ui" asset="box" triggered="onNavigate" press_scale="0.9" )" +
                           c.attrs + R"(/></btns><transitions><t id="next_screen" target="x"/></transitions>)",
                       "btn" + std::to_string(n++));
        std::string got, data;
        // Listens for both kinds of event and notes which one came, so a wrong choice shows up as
        // well as a lost one.
        for (const char* type : {"onNavigateData", "onNavigateScreen"})
            s->addEventListener(type, [&got, &data, type](kit::Event& e) {
                got = type;
                data = e.dataAs<std::string>();
            });
        auto btn = s->buttonItems().at("go");
        EXPECT_EQ(btn->parent(), s->layer(3));
        EXPECT_DOUBLE_EQ(btn->scaleWhenDown(), 0.9);
        EXPECT_DOUBLE_EQ(btn->width(), 100);
        btn->dispatchEventWith(Events::TRIGGERED, true);
        EXPECT_EQ(got, c.event ? c.event : "") << c.attrs;
        EXPECT_EQ(data, c.data) << c.attrs;
        // Touch goes off only when a navigation really began.
        EXPECT_EQ(s->touchable(), c.event == nullptr) << c.attrs;
        EXPECT_EQ(kit::Log::inst().contains("ScreenBase onNavigate > no screenid or transitionid found on button go"),
                  c.event == nullptr) << c.attrs;
        s->dispose();
    }
}

TEST_F(ScreenBaseTest, TextFieldsLieAboveTheLayersWithTheirDefaultWidth) {
    auto s = probe(R"(<fields><txt id="t" alignh="c" x="0" y="10">Hello</txt></fields>)");
    auto field = s->fieldItems().at("t");
    // The default box width of 100 plays no part in the centring: x is 512 / 2 = 256 and not (512
    // - 100) / 2 = 206.
    EXPECT_DOUBLE_EQ(field->x(), 256);
    EXPECT_DOUBLE_EQ(field->boxWidth(), 100);
    EXPECT_EQ(field->text(), "Hello");
    EXPECT_FALSE(field->touchable());
    // Fields are children of the screen itself and come after the button layer, so they are drawn
    // above it.
    EXPECT_GT(s->getChildIndex(field.get()), s->getChildIndex(s->layer(3)));
}

TEST_F(ScreenBaseTest, TextInputsLieAboveTheTextFields) {
    auto s = probe(R"(<fields><txt id="t">Name</txt></fields>
        <inputfields><in id="name" x="10" y="20" w="120" h="24" pt="14" bgcolor="0x00ff00">Bob</in></inputfields>)");
    auto input = s->inputItems().at("name");
    EXPECT_EQ(input->text(), "Bob");
    EXPECT_DOUBLE_EQ(input->x(), 10);
    EXPECT_DOUBLE_EQ(input->y(), 20);
    EXPECT_DOUBLE_EQ(input->fontSize(), 14);
    // Inputs are added after the plain fields, which puts them above these in the child order.
    EXPECT_GT(s->getChildIndex(input.get()), s->getChildIndex(s->fieldItems().at("t").get()));
}

TEST_F(ScreenBaseTest, FontsAreRegisteredForTheScreenAndFreedWithIt) {
    // The page picture has to exist for the font to be built; lost.fnt is never written, and the
    // screen is built without it.
    writePng("font/chunky_0.png");
    fwtest::writeAsset("font/chunky.fnt", R"(<font><info face="chunky" size="20"/><common lineHeight="20"/>
        <pages><page id="0" file="chunky_0.png"/></pages>
        <chars><char id="65" x="0" y="0" width="4" height="4" xoffset="0" yoffset="0" xadvance="4"/></chars></font>)");
    auto s = probe(R"(<fonts><font id="chunky">chunky.fnt</font><font id="lost">lost.fnt</font></fonts>)");
    EXPECT_TRUE(kit::Log::inst().contains("Bitmap font created!: chunky"));
    EXPECT_TRUE(kit::Log::inst().contains("ScreenBase initFonts > font not found: lost"));
    EXPECT_TRUE(kit::TextField::getBitmapFont("chunky"));
    s->dispose();
    // The lookup is static and shared by all screens, so a font left behind would be found long
    // after its screen had gone.
    EXPECT_FALSE(kit::TextField::getBitmapFont("chunky"));
}

TEST_F(ScreenBaseTest, TiledBackgroundCoversTheDisplay) {
    // Sets the display rectangle to the size that the tiled picture is expected to cover below.
    AppData::inst().init({0, 0, 512, 384});
    auto s = probe(UI + R"(<bg atlas="ui" tiled="true" fit="false" alignh="l" alignv="t">box</bg>)");
    auto* img = dynamic_cast<kit::Image*>(s->background());
    ASSERT_TRUE(img);
    ASSERT_TRUE(img->texture() && img->texture()->root());
    // The tiles are drawn once into a texture of their own, so the background is a single image
    // and not many.
    EXPECT_TRUE(img->texture()->root()->isRenderTarget());
    EXPECT_DOUBLE_EQ(img->width(), 512);
    EXPECT_DOUBLE_EQ(img->height(), 384);
}

TEST_F(ScreenBaseTest, TiledBackgroundIsTiledAgainWhenAResetEmptiedIt) {
    AppData::inst().init({0, 0, 512, 384});
    // Both events mean that the content of render targets is lost, so the tiles have to be drawn
    // again after either of them.
    for (Uint32 type : {SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET}) {
        auto s = probe(UI + R"(<bg atlas="ui" tiled="true" fit="false" alignh="l" alignv="t">box</bg>)");
        auto* img = dynamic_cast<kit::Image*>(s->background());
        ASSERT_TRUE(img);
        const auto& tiled = img->texture();
        ASSERT_TRUE(tiled && tiled->root() && tiled->root()->isRenderTarget());
        SDL_Event reset{};
        reset.type = type;
        runtime->handleEvent(reset);
        EXPECT_EQ(tiled->root()->generation(), 1u) << type;
        kit::Bitmap pixels = runtime->painter().readPixels(tiled);
        // The tile is 100 wide, so x 450 is filled only if it was repeated across; the first point
        // alone could be covered by a single tile.
        for (auto [x, y] : {std::pair{10, 10}, std::pair{450, 350}})
            EXPECT_EQ(pixels.pixel(x, y), (kit::Rgba{0, 0, 255, 255})) << type << " at " << x << ", " << y;
        s->dispose();
    }
}

TEST_F(ScreenBaseTest, SkeletonsJoinOnALaterFramePlacedByTheirBounds) {
    // The part is 100 by 200 with its pivot at (50, 200), so the origin of the armature lies in
    // the middle of its bottom edge.
    auto json = nlohmann::json::parse(R"({"version": 1, "scale": 1, "armatures": [{"name": "giant",
        "bones": [{"name": "root", "x": 0, "y": 0}],
        "slots": [{"name": "body", "bone": "root", "region": {"x": 0, "y": 0, "w": 100, "h": 200}, "pivot": {"x": 50, "y": 200}, "z": 0}],
        "motions": [{"name": "idle", "duration": 1.0, "loop": true}]}]})");
    // The skeleton travels inside the picture: the JSON is put into a text chunk of the PNG, so
    // one file holds both.
    auto png = *kit::PngTextChunk::insert(bones_test::makePng(128, 256), kit::SkeletonData::CHUNK_KEYWORD, json.dump());
    fwtest::writeAsset("animation/giant.png", std::string(png.begin(), png.end()));
    // Centred at the bottom, the origin lies at 256 + 120 = 376 and 384 - 340 = 44. Aligned to the
    // top left with 10 and 10, the bounds start there and the origin follows at 10 + 50 = 60 and
    // 10 + 200 = 210.
    struct Case {
        const char* attrs;
        double x, y, scale;
    } cases[] = {
        {R"(alignh="c" alignv="b" x="120" y="-340")", 376, 44, 1},
        {R"(alignh="l" alignv="t" x="10" y="10")", 60, 210, 1},
        {R"(alignh="c" alignv="b" x="120" y="-340" scale="0.5")", 376, 44, 0.5},  // still centred, still standing on y
    };
    int n = 0;
    for (const auto& c : cases) {
        auto s = probe(std::string(R"(<skeletons><skeleton id="giant" motion="idle" )") + c.attrs +
                           ">giant.png</skeleton></skeletons>",
                       "sk" + std::to_string(n++));
        EXPECT_TRUE(s->skeletonItems().empty()) << "parsed on a later frame";
        frames(1);
        ASSERT_EQ(s->skeletonItems().count("giant"), 1u) << c.attrs;
        auto w = s->skeletonItems().at("giant");
        auto display = w->sp();
        // Skeletons share the layer of the frame animations.
        EXPECT_EQ(display->parent(), s->layer(1));
        EXPECT_TRUE(s->screenJuggler()->contains(w.get()));
        EXPECT_EQ(w->movementID(), "idle");
        EXPECT_NEAR(display->x(), c.x, 1e-9) << c.attrs;
        EXPECT_NEAR(display->y(), c.y, 1e-9) << c.attrs;
        EXPECT_NEAR(display->scaleX(), c.scale, 1e-9) << c.attrs;
        s->dispose();
        // display is still held here, so this shows that dispose() takes it out of the tree and
        // does not rely on its being freed.
        EXPECT_EQ(display->parent(), nullptr);
    }
}

TEST_F(ScreenBaseTest, ASkeletonOfADenserFileIsPlacedAsItsStageSizeSays) {
    // The same armature, its part off-centre (pivot at its left edge), in a file of 1x and one of 2x pixels.
    struct File {
        const char* name;
        int scale;
    } files[] = {{"lean", 1}, {"dense", 2}};
    for (const auto& f : files) {
        // Every pixel size is multiplied by k and the scale field is k too, so both files describe
        // the same 100 by 200 part on the stage.
        const int k = f.scale;
        auto json = nlohmann::json::parse(R"({"version": 1, "armatures": [{"name": "giant",
            "bones": [{"name": "root", "x": 0, "y": 0}],
            "motions": [{"name": "idle", "duration": 1.0, "loop": true}]}]})");
        json["scale"] = k;
        // The pivot lies on the left edge and 150 of 200 down, so the origin is neither at the
        // centre nor at the bottom. A factor lost in the placement would therefore move the edges
        // checked below.
        json["armatures"][0]["slots"] = nlohmann::json::array(
            {{{"name", "body"}, {"bone", "root"}, {"region", {{"x", 0}, {"y", 0}, {"w", 100 * k}, {"h", 200 * k}}},
              {"pivot", {{"x", 0}, {"y", 150 * k}}}, {"z", 0}}});
        auto png = *kit::PngTextChunk::insert(bones_test::makePng(128 * k, 256 * k), kit::SkeletonData::CHUNK_KEYWORD,
                                              json.dump());
        fwtest::writeAsset(std::string("animation/") + f.name + ".png", std::string(png.begin(), png.end()));
        auto s = probe(std::string(R"(<skeletons><skeleton id="giant" motion="idle" alignh="c" alignv="b" x="120" y="-340">)") +
                           f.name + ".png</skeleton></skeletons>",
                       std::string("dn") + f.name);
        frames(1);
        ASSERT_EQ(s->skeletonItems().count("giant"), 1u) << f.name;
        // Measured in the space of the screen, so the expected values are stage units for both
        // files.
        const kit::Rectangle b = s->skeletonItems().at("giant")->sp()->getBounds(s.get());
        EXPECT_NEAR(b.width, 100, 1e-9) << f.name;
        EXPECT_NEAR(b.x + b.width / 2, 256 + 120, 1e-9) << f.name;  // centred on its x
        EXPECT_NEAR(b.bottom(), 384 - 340, 1e-9) << f.name;         // its bottom on its y
        s->dispose();
    }
}

TEST_F(ScreenBaseTest, AtlasTexturesTakeTheScaleOfTheVariantRead) {
    // Both pictures have the same number of pixels, so a difference in the built width can only
    // come from the scale of the variant.
    writePng("gfx/v/v.png");
    writePng("gfx/v/v@2x.png");
    fwtest::writeAsset("gfx/v/v.xml", R"(<TextureAtlas imagePath="v.png"><SubTexture name="box" x="0" y="0" width="8" height="4"/></TextureAtlas>)");
    fwtest::writeAsset("gfx/v/v@2x.xml", R"(<TextureAtlas imagePath="v@2x.png"><SubTexture name="box" x="0" y="0" width="8" height="4"/></TextureAtlas>)");
    // The region is 8 pixels wide: scale 1 gives 8 units and scale 2 gives 8 / 2 = 4. Factor 1.9
    // still takes the plain file, and 2.5 takes the @2x one.
    struct Case {
        double factor;
        double width;  // of the 8-pixel picture, in stage units
    } cases[] = {{1, 8}, {1.9, 8}, {2, 4}, {2.5, 4}};
    int n = 0;
    for (const auto& c : cases) {
        // Has to precede probe(), which parses the description and so picks the variant.
        fwtest::setStage(512, 384, c.factor);
        std::string id = "v";
        id += std::to_string(n++);
        auto s = probe(R"(<textures><atlas id="v">v/v.xml</atlas></textures><images><image id="i" atlas="v" asset="box"/></images>)", id);
        EXPECT_DOUBLE_EQ(s->imageItems().at("i")->width(), c.width) << c.factor;
        s->dispose();
    }
    // The stage setting does not end with the screens built here, so the factor is put back to 1.
    fwtest::setStage(512, 384, 1);
}

TEST_F(ScreenBaseTest, ClipAtlasesAreDrawnFromTheirVectorClip) {
    // Each of the two groups becomes one frame of the clip.
    fwtest::writeAsset("clips/Stars.svg", R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">
  <g id="f1"><rect x="0" y="0" width="10" height="10" fill="#ff0000"/></g>
  <g id="f2"><rect x="5" y="5" width="10" height="10" fill="#00ff00"/></g></svg>)svg");
    kit::Log::inst().clear();
    auto s = probe(R"(<textures><atlas id="stars" clip="true">Stars</atlas><atlas id="none" clip="true">Nothing</atlas></textures>)");
    ASSERT_TRUE(s->atlases().count("stars"));
    // The pictures are named after the id of the atlas entry, stars, and not after the clip file
    // Stars.
    EXPECT_EQ(s->atlases().at("stars")->getNames("stars").size(), 2u);
    // A clip that is not found leaves no entry in the map, and the screen is built all the same.
    EXPECT_FALSE(s->atlases().count("none"));
    EXPECT_TRUE(kit::Log::inst().contains("ScreenBase createTextureAtlases > no vector clip named Nothing for none"));
}

}  // namespace
