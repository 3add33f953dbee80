/*
 * Checks how a promotion client turns show requests into events, and when those events arrive. A
 * request goes to the presenter at once, but its outcome is queued and sent by update(): the first
 * update after a request belongs to the same frame and stays silent, the second reports. The
 * fixture joins each event's type and placement into one string in a shared list, so order and
 * duplicates are visible in a single comparison. Presenters stand in for the screen and let the
 * tests fail or close an overlay on demand.
 */
#include <gtest/gtest.h>

#include "kit/runtime/Log.h"
#include "kit/services/CrossPromoClient.h"
#include "kit/services/HeadlessCrossPromoPresenter.h"
#include "kit/services/TempFolder.h"

namespace kit {
namespace {

// Both values are 32 lower-case hex digits, the form the client accepts.
const std::string TOKEN = "00112233445566778899aabbccddeeff";
const std::string SECRET = "ffeeddccbbaa99887766554433221100";

// A presenter that closes at once, from inside its own show().
class ClosingPresenter : public ICrossPromoPresenter {
public:
    // The close callback runs before the client has learned that show() succeeded, and it runs
    // twice. The client has to report the showing first and count one closing.
    bool show(const std::string&, std::function<void()> onClose) override {
        onClose();
        onClose();
        return true;
    }
    void hide() override {}
};

class CrossPromoClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::inst().setEcho(false);
        Log::inst().clear();
        dir.write("crosspromo.png", "picture");
    }
    void TearDown() override { Log::inst().setEcho(true); }

    // Without a presenter argument the client gets the fixture's own, which the tests can then
    // close or make fail.
    std::shared_ptr<CrossPromoClient> make(const std::string& token = TOKEN, const std::string& secret = SECRET,
                                           std::shared_ptr<ICrossPromoPresenter> p = {}) {
        auto client = CrossPromoClient::create(token, secret, dir / "crosspromo.png",
                                               p ? p : std::static_pointer_cast<ICrossPromoPresenter>(presenter));
        for (const auto* type : {&CrossPromoClient::SHOWN, &CrossPromoClient::DISMISSED, &CrossPromoClient::FAILED}) {
            // The listeners write into the fixture's list, so a client must not outlive the
            // fixture. The tests hold their clients as local variables.
            client->addEventListener(*type, [this](Event& e) {
                reports.push_back(e.type() + ":" + e.dataAs<std::string>());
            });
        }
        return client;
    }
    test::TempFolder dir;
    std::shared_ptr<HeadlessCrossPromoPresenter> presenter = std::make_shared<HeadlessCrossPromoPresenter>();
    std::vector<std::string> reports;
};

TEST_F(CrossPromoClientTest, ShownAndDismissedArriveOnceEachOnLaterFrames) {
    auto client = make();
    EXPECT_TRUE(client->isSupported());
    client->update();
    client->show("game_launch");
    EXPECT_TRUE(presenter->isShowing());
    EXPECT_EQ(presenter->picturePath(), (dir / "crosspromo.png").string());
    EXPECT_TRUE(reports.empty());  // nothing inside show()
    client->update();              // the frame the request was made in
    EXPECT_TRUE(reports.empty());
    client->update();
    EXPECT_EQ(reports, std::vector<std::string>{"crossPromoShown:game_launch"});

    presenter->close();
    presenter->close();
    // The state changes as soon as the overlay closes, while the dismissed event still waits for
    // an update.
    EXPECT_FALSE(client->isShowing());
    client->update();
    client->update();
    client->update();
    EXPECT_EQ(reports, (std::vector<std::string>{"crossPromoShown:game_launch", "crossPromoDismissed:game_launch"}));
}

TEST_F(CrossPromoClientTest, RequestsThatCannotBeShownFailOnceOnALaterFrame) {
    struct Case {
        const char* what;
        std::string token, secret;
        bool removePicture, presenterFails;
        bool supported;
    } cases[] = {
        {"bad token", "nothex", SECRET, false, false, false},
        {"bad secret", TOKEN, SECRET.substr(1), false, false, false},
        {"upper-case token", "00112233445566778899AABBCCDDEEFF", SECRET, false, false, false},
        {"no picture", TOKEN, SECRET, true, false, false},
        {"presenter fails", TOKEN, SECRET, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reports.clear();
        // An earlier case may have removed the picture, so it is written again before each one.
        dir.write("crosspromo.png", "picture");
        if (c.removePicture) std::filesystem::remove(dir / "crosspromo.png");
        // A presenter failure is known only once show() is tried, so this is the one case where
        // isSupported() is still true.
        if (c.presenterFails) presenter->failNextShow();
        auto client = make(c.token, c.secret);
        EXPECT_EQ(client->isSupported(), c.supported);
        client->show("level_complete");
        EXPECT_FALSE(client->isShowing());
        EXPECT_TRUE(reports.empty());
        // Two updates are enough for the report; the others would reveal a repeated one.
        for (int i = 0; i < 4; ++i) client->update();
        EXPECT_EQ(reports, std::vector<std::string>{"crossPromoFailed:level_complete"});
    }
}

TEST_F(CrossPromoClientTest, ASecondShowWhileOneIsUpFailsOnlyThatRequest) {
    auto client = make();
    client->show("game_launch");
    client->show("level_complete");
    client->update();
    client->update();
    EXPECT_EQ(reports, (std::vector<std::string>{"crossPromoShown:game_launch", "crossPromoFailed:level_complete"}));
    EXPECT_TRUE(client->isShowing());
    // The second request is turned down by the client and doesn't reach the presenter.
    EXPECT_EQ(presenter->shows(), 1);

    presenter->close();
    client->show("level_complete");  // free again once closed
    client->update();
    client->update();
    // The dismissal was queued before the new request, so it sits at index 2 and the new showing
    // comes after it.
    EXPECT_EQ(reports.back(), "crossPromoShown:level_complete");
    EXPECT_EQ(reports[2], "crossPromoDismissed:game_launch");
}

TEST_F(CrossPromoClientTest, AnOverlayClosedFromInsideShowStillReportsInOrder) {
    auto client = make(TOKEN, SECRET, std::make_shared<ClosingPresenter>());
    client->show("game_launch");
    EXPECT_FALSE(client->isShowing());
    client->update();
    client->update();
    client->update();
    EXPECT_EQ(reports, (std::vector<std::string>{"crossPromoShown:game_launch", "crossPromoDismissed:game_launch"}));
}

TEST_F(CrossPromoClientTest, AShowFromAListenerReportsOnALaterFrame) {
    auto client = make();
    // The client is captured by reference because a shared_ptr copy held by its own listener would
    // keep it alive for good. This listener runs inside the second update, so the third counts as
    // the request's own frame and the fourth reports it.
    client->addEventListener(CrossPromoClient::DISMISSED, [&](Event&) { client->show("again"); });
    client->show("first");
    presenter->close();
    client->update();
    client->update();
    ASSERT_EQ(reports.size(), 2u);
    client->update();
    EXPECT_EQ(reports.size(), 2u);
    client->update();
    EXPECT_EQ(reports.back(), "crossPromoShown:again");
}

TEST_F(CrossPromoClientTest, ClosingAfterTheClientIsGoneIsHarmless) {
    {
        auto client = make();
        client->show("game_launch");
    }
    EXPECT_FALSE(presenter->isShowing());  // hidden when the client went
    // The presenter still exists and may hold the callback from show(), which must not touch the
    // destroyed client.
    presenter->close();
}

TEST_F(CrossPromoClientTest, TheTokenAndSecretNeverReachTheLog) {
    // The length is right but the Q isn't a hex digit. The refusal makes the client write to the
    // log, so the search below has lines to look through.
    const std::string badSecret = "ffeeddccbbaa99887766554433221Q00";
    auto client = make(TOKEN, badSecret);
    client->show("game_launch");
    client->update();
    client->update();
    EXPECT_FALSE(Log::inst().lines().empty());
    for (const auto& line : Log::inst().lines()) {
        EXPECT_EQ(line.find(TOKEN.substr(0, 10)), std::string::npos) << line;
        EXPECT_EQ(line.find(badSecret.substr(0, 10)), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace kit
