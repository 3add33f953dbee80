/*
 * Runs the Lite end and title screens against a cross-promotion client that is absent, unable to
 * show, failing or working, and counts how often the screen asks to navigate. make prepares user
 * data, client, assets and screen in that order; press calls the continue handler, and run lets
 * the client deliver its reports while frames pass. The end screen leads on once its request is
 * settled, whereas the title screen stays. Further tests cover the layout on other stage sizes and
 * the choice of the promotion picture by locale.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "framework/app/AppData.h"
#include "framework/evt/Events.h"
#include "framework/screens/ScreenFixture.h"
#include "kit/display/Button.h"
#include "kit/services/AnalyticsClient.h"
#include "kit/services/CrossPromoClient.h"
#include "kit/services/HeadlessCrossPromoPresenter.h"
#include "story/DocAndroidLite.h"
#include "story/PKData.h"
#include "story/screens/EndLite.h"
#include "story/screens/TitleLite.h"

namespace {

const std::string TOKEN = "0123456789abcdef0123456789abcdef";
const std::string SECRET = "fedcba9876543210fedcba9876543210";

// None hands the screen a null client. Unsupported is created with a malformed token, Fails has
// the presenter refuse its next overlay, and Dismissed works normally, with the overlay staying up
// until the test closes it.
enum class Client { None, Unsupported, Fails, Dismissed };

// Searches depth first, starting with the root itself, and returns the first match or null. The
// pointer is not owning, so it must not be used after the tree has released the object.
kit::DisplayObject* find(kit::DisplayObject& root, const std::string& name) {
    if (root.name() == name) return &root;
    if (auto* c = dynamic_cast<kit::DisplayObjectContainer*>(&root))
        for (const auto& child : c->children())
            if (auto* hit = find(*child, name)) return hit;
    return nullptr;
}

// The Lite title and end screens on a headless display with a cross-promotion client of a chosen kind.
class EndLiteTest : public fwtest::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so this one has to
        // check before it goes on.
        if (HasFatalFailure()) return;
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        store = fwtest::assetFolder().parent_path() / ("end_store_" + std::to_string(::getpid()));
        std::filesystem::create_directories(store);
        fwtest::writeAsset("crosspromo/more.png", "png");
        // The title pictures are marked load="false", so one is there only if the screen builds it
        // for the locale. Just en, fr and it are described, which lets the tests ask for a
        // language without a picture.
        fwtest::writeAsset("screen_xml/end.xml", R"(<screen id="end"><type>EndLite</type>
  <textures><atlas id="ui">ui/ui.xml</atlas><atlas id="title">ui/ui.xml</atlas></textures>
  <images><image id="cloud_1" atlas="ui" asset="box" x="0" y="200"/>
    <image id="en_title" atlas="ui" asset="wide" load="false"/><image id="fr_title" atlas="ui" asset="box" load="false"/><image id="it_title" atlas="ui" asset="box" load="false"/></images>
  <btns><btn id="play" atlas="ui" asset="box" triggered="onContinueBtn"/>
    <btn id="buy" atlas="ui" asset="box" triggered="onContinueBtn"/></btns>
  <transitions><item id="next_screen" target="main_menu" type="none"/></transitions></screen>)");
    }
    void TearDown() override {
        // The screen goes first, while the user data still exists; the folder is removed after the
        // data that was given it.
        if (screen) screen->dispose();
        screen.reset();
        framework::AppData::inst().userData.reset();
        std::filesystem::remove_all(store);
        ScreenFixture::TearDown();
    }

    // Builds a screen of the wanted class and makes it the current one. The previous screen is not
    // disposed of here, so a test that calls this repeatedly has to do that first.
    template <class T>
    std::shared_ptr<T> make(Client kind, const std::string& lang = "en", const std::string& file = "end.xml") {
        story::PKData::Options o;
        o.preferredLanguages = {lang};
        o.storeFolder = store;
        o.analytics = std::make_shared<kit::AnalyticsClient>(store / "analytics.jsonl");
        framework::AppData::inst().userData = std::make_shared<story::PKData>(o);
        presenter = std::make_shared<kit::HeadlessCrossPromoPresenter>();
        // This covers one request only; a second tap on the same screen gets its overlay.
        if (kind == Client::Fails) presenter->failNextShow();
        if (kind != Client::None)
            client = kit::CrossPromoClient::create(kind == Client::Unsupported ? "bad" : TOKEN, SECRET,
                                                   fwtest::assetFolder() / "crosspromo/more.png", presenter);
        auto data = std::make_shared<framework::ScreenData>();
        data->synchronousLoadXML("screen_xml/" + file);
        framework::Assets::fLoadAssets(data);
        // At most five steps, so a load that never finishes fails the test instead of hanging it.
        for (int i = 0; i < 5 && framework::Assets::loader().loading(); ++i) step(40);
        auto s = std::make_shared<T>(holder, data);
        // The client member may still hold one from an earlier call, so None passes null
        // explicitly. The client is set before build.
        s->setClient(kind == Client::None ? nullptr : client);
        s->build();
        s->afterBuild();
        s->display().addEventListener(framework::Events::EVT_NAV_BY_DATA, [this](kit::Event&) { ++navigations; });
        screen = s;
        return s;
    }
    // Calls the handler directly, without a touch. The name only tells the reader which button is
    // meant.
    void press(const std::string& button) {
        kit::Event e(kit::Event::TRIGGERED);
        screen->onContinueBtn(e);
        (void)button;
    }
    // Frames with the client's once-a-frame reports.
    void run(int n) {
        // The client reports a failed or closed overlay during update, not at the moment it
        // happens, so the screen reacts only after this loop has run.
        for (int i = 0; i < n; ++i) {
            if (client) client->update();
            frames(1);
        }
    }

    std::filesystem::path store;
    std::shared_ptr<kit::HeadlessCrossPromoPresenter> presenter;
    std::shared_ptr<kit::CrossPromoClient> client;
    std::shared_ptr<story::EndLite> screen;
    int navigations = 0;
};

TEST_F(EndLiteTest, PlayGoesOnToTheMenuOnceWhateverTheClientDoes) {
    // The two failing clients differ in timing. One that cannot show lets the screen leave within
    // the tap; one whose overlay fails says so in a later update, so navigation is 0 at first and
    // 1 after three frames.
    struct Case {
        const char* what;
        Client client;
        std::string lang;
        int shows;             // overlays the presenter was asked for
        int navigationsAtOnce; // right after the tap
        bool dismiss;          // the player closes the overlay
    } cases[] = {
        {"no client", Client::None, "en", 0, 1, false},
        {"a client that cannot show", Client::Unsupported, "en", 0, 1, false},
        {"a client whose overlay fails", Client::Fails, "en", 0, 0, false},
        {"an overlay the player closes", Client::Dismissed, "en", 1, 0, true},
        {"Italian: no request", Client::Dismissed, "it", 0, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        navigations = 0;
        make<story::EndLite>(c.client, c.lang);
        EXPECT_EQ(screen->placement(), "level_complete");
        press("play");
        EXPECT_EQ(navigations, c.navigationsAtOnce);
        run(3);
        if (c.dismiss) {
            EXPECT_EQ(navigations, 0) << "waits for the overlay";
            presenter->close();
            run(3);
        }
        EXPECT_EQ(navigations, 1);
        // Compared before the late calls below, because another show request could raise the
        // count.
        EXPECT_EQ(presenter->shows(), c.shows);
        // Taps and notices after the screen began to leave change nothing.
        press("play");
        if (client) client->show("level_complete");
        presenter->close();
        run(3);
        EXPECT_EQ(navigations, 1);
        screen->dispose();
        screen.reset();
        // The None case does not replace the client, so an old one would otherwise go on being
        // updated by run.
        client.reset();
    }
}

TEST_F(EndLiteTest, OnlyTheNoticeOfTheScreensOwnRequestCounts) {
    make<story::EndLite>(Client::Dismissed);
    // An overlay someone else asked for closes before the screen asked for one.
    client->show("game_launch");
    presenter->close();
    run(3);
    EXPECT_EQ(navigations, 0);
    press("play");
    press("play");  // a second tap while the overlay is up asks for nothing more
    run(2);
    // One overlay was asked for by the test and one by the first tap. A third would mean that the
    // second tap had got through.
    EXPECT_EQ(presenter->shows(), 2);
    presenter->close();
    run(3);
    EXPECT_EQ(navigations, 1);
}

TEST_F(EndLiteTest, TitleStaysWhenTheOverlayEndsAndBuyFollowsTheLocale) {
    auto title = make<story::TitleLite>(Client::Fails);
    EXPECT_EQ(title->placement(), "game_launch");
    press("buy");
    run(3);
    EXPECT_TRUE(kit::Log::inst().contains("onContentFailed game_launch"));
    press("buy");
    run(2);
    presenter->close();
    run(3);
    EXPECT_TRUE(kit::Log::inst().contains("onContentDismissed game_launch"));
    // Neither the failed overlay nor the closed one makes the title screen navigate.
    EXPECT_EQ(navigations, 0);
    EXPECT_EQ(presenter->shows(), 1);

    // Italian hides the buy button but has its own title picture. German has none and falls back
    // to the English one.
    struct Case {
        const char* lang;
        bool buyVisible;
        const char* titleBuilt;
    } cases[] = {{"it", false, "it_title"}, {"fr", true, "fr_title"}, {"de", true, "en_title"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        screen->dispose();
        auto t = make<story::TitleLite>(Client::None, c.lang);
        auto* buy = find(*t, "buy");
        ASSERT_TRUE(buy);
        EXPECT_EQ(buy->visible(), c.buyVisible);
        EXPECT_TRUE(find(*t, c.titleBuilt));
    }
}

TEST_F(EndLiteTest, CloudIsLoweredToTheBottomOfATallerStageAndMissingPicturesAreSkipped) {
    auto end = make<story::EndLite>(Client::None);
    auto* cloud = find(*end, "cloud_1");
    ASSERT_TRUE(cloud);
    // The cloud is described at y 200, so its lower edge meets the stage height of 384 only if the
    // screen has moved it.
    EXPECT_DOUBLE_EQ(cloud->y() + cloud->height(), 384);
    end->dispose();

    // Neither the cloud nor the title picture of the locale: logged, and the screen still leads on.
    fwtest::writeAsset("screen_xml/bare.xml", R"(<screen id="end"><type>EndLite</type>
  <transitions><item id="next_screen" target="main_menu" type="none"/></transitions></screen>)");
    kit::Log::inst().clear();
    make<story::EndLite>(Client::None, "es", "bare.xml");
    EXPECT_TRUE(kit::Log::inst().contains("no cloud_1 picture"));
    EXPECT_TRUE(kit::Log::inst().contains("no title picture item es_title"));
    press("play");
    EXPECT_EQ(navigations, 1);
}

TEST_F(EndLiteTest, OnATallerStageTheBeanstalkStandsInTheLowerCloudWhichSpansTheStage) {
    fwtest::writeAsset("screen_xml/tall.xml", R"(<screen id="end"><type>EndLite</type>
  <textures><atlas id="ui">ui/ui.xml</atlas></textures>
  <images><image id="cloud_1" atlas="ui" asset="box" alignh="c" alignv="b" x="0" y="0"/>
    <image id="main_stem" atlas="ui" asset="box" x="10" y="40"/><image id="cat" atlas="ui" asset="box" x="30" y="212"/>
    <image id="castle" atlas="ui" asset="box" x="300" y="64"/></images>
  <transitions><item id="next_screen" target="main_menu" type="none"/></transitions></screen>)");
    // The drop is the stage height beyond 384: 450 gives 66 and 1024 gives 640. A stage of 384 or
    // less gives 0, never a negative value.
    struct Case {
        int w, h;
        double drop;  // how far the beanstalk and the cat go down
    } cases[] = {{512, 384, 0}, {683, 384, 0}, {480, 270, 0}, {800, 450, 66}, {768, 1024, 640}};
    // Measured in the first case, so the 512-wide stage has to stay at the head of the list. Wider
    // stages must keep this margin on both sides, which means that the cloud is widened and not
    // just centred.
    double margin = -1;  // the cloud's margin at the sides of the 512-wide stage
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        // The stage size has to be set before make, since the positions are read straight after
        // it.
        fwtest::setStage(c.w, c.h, 1);
        auto end = make<story::EndLite>(Client::None, "en", "tall.xml");
        auto* cloud = find(*end, "cloud_1");
        ASSERT_TRUE(cloud);
        if (margin < 0) margin = cloud->x();
        EXPECT_DOUBLE_EQ(cloud->y() + cloud->height(), c.h);
        // The 480-wide stage is narrower than the layout, so the margin rule is not checked there.
        if (c.w >= 512) {
            EXPECT_NEAR(cloud->x(), margin, 1e-9);
            EXPECT_NEAR(cloud->x() + cloud->width(), c.w - margin, 1e-9);
        }
        // The beanstalk and the cat go down by the same amount and so keep their places relative
        // to each other.
        EXPECT_DOUBLE_EQ(find(*end, "main_stem")->y(), 40 + c.drop);
        EXPECT_DOUBLE_EQ(find(*end, "cat")->y(), 212 + c.drop);
        EXPECT_DOUBLE_EQ(find(*end, "castle")->y(), 64) << "what floats in the sky stays";
        end->dispose();
        screen.reset();
    }
    // The stage size outlives the screens made here, so the usual one is put back.
    fwtest::setStage(512, 384, 1);
}

TEST(CrossPromoPicture, ALocaleWithoutAPictureOfItsOwnTakesTheEnglishOne) {
    fwtest::writeAsset("gfx/crosspromo/fr@2x.png", "png");
    EXPECT_EQ(story::DocAndroidLite::crossPromoPicture("fr"), "gfx/crosspromo/fr@2x.png");
    EXPECT_EQ(story::DocAndroidLite::crossPromoPicture("en"), "gfx/crosspromo/en@2x.png");
    // Cleared so that the message found below can only come from the Italian request.
    kit::Log::inst().clear();
    EXPECT_EQ(story::DocAndroidLite::crossPromoPicture("it"), "gfx/crosspromo/en@2x.png");
    EXPECT_TRUE(kit::Log::inst().contains("no cross-promotion picture for it"));
}

}  // namespace
