#pragma once
// Game 15, the rain of coins: for 30 s coins and beans rain, bounce and drift; a touch or a sweep catches every
// one under the finger for a point, a star burst and a sound. Fireworks burst behind the scene, the parade
// passes along the ground, and the final lightbox shows the score.
#include <memory>
#include <vector>

#include "framework/utils/ItemList.h"
#include "story/screens/RainingCoinsScreenCelebration.h"
#include "story/sprites/raining_coins/Coin.h"
#include "story/sprites/raining_coins/Fireworks.h"

namespace kit {
class Quad;
class Texture;
}  // namespace kit

namespace story {

class RainingCoinsScreen : public RainingCoinsScreenCelebration {
public:
    static constexpr int MAX_COINS = 20;

    RainingCoinsScreen(std::shared_ptr<kit::DisplayObjectContainer> parent, std::shared_ptr<framework::ScreenData> data);

    void advanceTime(double time) override;
    void onReplay(kit::Event* event) override;
    void dispose() override;

    int score() const { return _coinsCollected; }
    int liveCoins() const { return _numCoins; }
    bool catching() const { return _catching; }
    const std::vector<std::shared_ptr<Coin>>& coins() const { return _coins; }
    const std::shared_ptr<Fireworks>& fireworks() const { return _fireworks; }
    const std::shared_ptr<kit::Sprite>& fireworksContainer() const { return _fireworksContainer; }
    // The sideways speed for a drop at x with two draws (direction, then speed), and the drop x for a draw.
    static double xVelocity(double x, double fifth, double dirDraw, double speedDraw);
    static int dropX(double fifth, double dropWidth, double draw);
    // Catches every coin under a stage point; the number caught.
    int testCoinHit(const kit::Point& stagePoint);

protected:
    void initScreen() override;
    void startScreen() override;
    void screenCompleted(double delay = 0.1) override;
    void createLightBox() override;

private:
    void createNextCoin();
    void onTouch(kit::Event& event);
    void attachTouch(bool on);
    void onFireworkExplode(kit::Event& event);
    void coinPositionChanged(Coin& coin);
    void destroyCoin(Coin& coin, bool highlight);
    void releaseGone();
    void removeAllCoins();
    void returnScoreField();
    void placeScoreField();

    std::vector<std::shared_ptr<Coin>> _coins;
    std::vector<std::shared_ptr<Coin>> _gone;  // freed after the clock's pass
    std::vector<std::shared_ptr<kit::Texture>> _beanTextures;
    std::shared_ptr<Fireworks> _fireworks;
    std::shared_ptr<FireworkTextures> _fireworkTextures;
    std::unique_ptr<framework::ItemList<std::string>> _fireworkSnds, _collectSnds;
    std::shared_ptr<kit::Quad> _bgQuad;
    std::shared_ptr<kit::Sprite> _fireworksContainer;
    std::shared_ptr<kit::DisplayObject> _scoreField;
    kit::DisplayObjectContainer* _scoreHome = nullptr;
    kit::Point _scorePlace;  // where the description puts the field
    bool _createCoins = false;
    bool _catching = false;
    bool _ready = false;
    int _numCoins = 0;
    int _coinCreationTimeout = 1;
    double _fifthScreen = 0;
    double _dropWidth = 0;
    int _coinsCollected = 0;
    std::shared_ptr<kit::Texture> _coinTexture, _faceSmileTexture, _faceGiggleTexture, _beanFaceSmileTexture,
        _beanFaceGiggleTexture;
};

}  // namespace story
