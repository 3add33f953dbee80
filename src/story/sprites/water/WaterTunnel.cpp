/*
 * Turns pouring time into a head that moves along a list of points, stamping a water picture at
 * the points it passes into a render texture shown through a mask. waterX() tests the splash and
 * hands over to move(); at the last point the cavity fades in and EVT_COMPLETE follows. drain()
 * tweens "pos", whose setter stamps earth along the same path, and ends with EVT_STOP. The water's
 * head and the list of earth stamps are kept so that redraw() can rebuild the picture.
 */
#include "story/sprites/water/WaterTunnel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/evt/Events.h"
#include "kit/core/Juggler.h"
#include "kit/display/DisplayObjectContainer.h"
#include "kit/display/Image.h"
#include "kit/display/MaskedContainer.h"
#include "kit/display/RenderTexture.h"
#include "kit/runtime/Log.h"

namespace story {

std::shared_ptr<WaterTunnel> WaterTunnel::create(const DisplayTable& images, std::vector<kit::Point> data, int id,
                                                 std::shared_ptr<kit::Juggler> juggler) {
    auto tunnel = std::make_shared<WaterTunnel>(std::move(data), id, std::move(juggler));
    tunnel->build(images);
    return tunnel;
}

// _nMax is the last valid index, 148 for 149 points and -1 for an empty path. It is computed from
// _data after the move, so _data must stay declared before it in the class.
WaterTunnel::WaterTunnel(std::vector<kit::Point> data, int id, std::shared_ptr<kit::Juggler> juggler)
    : _data(std::move(data)), _id(id), _nMax(static_cast<int>(_data.size()) - 1), _juggler(std::move(juggler)) {
    if (_data.empty()) kit::trace("WaterTunnel > no path for tunnel ", id);
    else _nStartX = _data.front().x;
}

WaterTunnel::~WaterTunnel() = default;

void WaterTunnel::build(const DisplayTable& images) {
    const std::string k = std::to_string(_id + 1);
    _cavity = findItem(images, "bean_water_" + k);
    _tunnelImg = findItem(images, "tunnel_" + k);
    _waterImg = findItem(images, "water_" + k);
    _earthImg = findItem(images, "earth_" + k);
    for (const auto& [name, item] : {std::pair{"bean_water_", _cavity}, std::pair{"tunnel_", _tunnelImg},
                                     std::pair{"water_", _waterImg}, std::pair{"earth_", _earthImg}})
        if (!item) kit::trace("WaterTunnel > missing picture ", name, k);
    if (!rect) kit::trace("WaterTunnel > the tunnels' bounds are not set");
    // Without a surface the tunnel still counts its water and earth, but stamp() draws nothing.
    if (!_tunnelImg || !rect) return;

    kit::DisplayObjectContainer* layer = _tunnelImg->parent();
    _nOffsetX = _tunnelImg->x();
    _tunnelImg->removeFromParent();
    // The stamps are drawn by hand into the surface, so they leave the layer; the centred pivot
    // puts the middle of the stamp on the path point.
    for (auto* stampImg : {&_waterImg, &_earthImg}) {
        if (!*stampImg) continue;
        (*stampImg)->removeFromParent();
        (*stampImg)->setPosition(0, 0);
        (*stampImg)->alignPivotToCentre();
        (*stampImg)->setVisible(true);
    }

    _renderTx = kit::RenderTexture::create(rect->width, rect->height, true);
    // Weak, because the tunnel owns the texture that stores this callback: a strong pointer would
    // keep both alive for good. shared_from_this() also needs an existing owner, which is why this
    // is not done in the constructor.
    std::weak_ptr<WaterTunnel> weak = std::static_pointer_cast<WaterTunnel>(shared_from_this());
    _renderTx->setRedraw([weak](kit::RenderTexture&) {
        if (auto self = weak.lock()) self->redraw();
    });
    _drawImg = kit::Image::create(_renderTx);
    _mask = kit::MaskedContainer::create();
    _mask->setMask(_tunnelImg);
    _mask->addChild(_drawImg);
    // The mask takes the tunnel picture's old x and the surface is shifted back inside it. With
    // the tunnel at 300 and rect at 100, the image sits at -200 in the mask, so its left edge
    // lands on 100 again.
    _mask->setPosition(_nOffsetX, rect->y);
    _tunnelImg->setPosition(0, 0);
    _drawImg->setPosition(rect->x - _nOffsetX, 0);
    _mask->setTouchable(false);
    if (layer) layer->addChildAt(_mask, 0);
}

void WaterTunnel::waterX(double x, double time) {
    if (_data.empty()) return;
    if (std::abs(x - _nOffsetX - _nStartX) < HIT_THRESHOLD) move(time);
}

void WaterTunnel::move(double time) {
    if (_nMax <= 0 || _nPos >= _nMax) return;
    // Poured time maps straight to a path index: with _nMax 148, 1.5 s of the 3 s puts the head at
    // 74.
    _nFillTime += time;
    // The small allowance keeps a run of frame times that add up to the full time from falling a hair short.
    int head = static_cast<int>(std::floor(_nFillTime / TOTAL_SECS * _nMax + 1e-9));
    head = std::clamp(head, 0, _nMax);
    if (head > _nPos) {
        std::vector<int> indices;
        // Stamps each index passed since the last call, so a long frame leaves no gap: going from
        // 10 to 13 stamps 13, 12 and 11.
        for (int i = head; i > _nPos; --i) indices.push_back(i);
        stampAll(_waterImg.get(), indices);
        _nPos = head;
    }
    // Reached once per filling, since the check at the top returns until reset() sets the head
    // back to 0. Without a cavity picture or a clock no EVT_COMPLETE is sent.
    if (_nPos == _nMax && _cavity && _juggler) {
        auto tween = _juggler->tween(_cavity, CAVITY_FILL_SECS);
        tween->fadeTo(1);
        std::weak_ptr<WaterTunnel> weak = std::static_pointer_cast<WaterTunnel>(shared_from_this());
        tween->setOnComplete([weak] {
            if (auto self = weak.lock()) self->dispatchEventWith(framework::Events::EVT_COMPLETE);
        });
    }
}

void WaterTunnel::drain() {
    if (!_juggler) return;
    // The tween starts from the current pos, so the earth has to be back at the path's start
    // first.
    _nEarthPos = 0;
    auto self = std::static_pointer_cast<WaterTunnel>(shared_from_this());
    std::weak_ptr<WaterTunnel> weak = self;
    auto tween = _juggler->tween(self, DRAIN_SECS);
    tween->animate("pos", _nMax);
    tween->setOnComplete([weak] {
        if (auto tunnel = weak.lock()) tunnel->dispatchEventWith(framework::Events::EVT_STOP);
    });
    if (_cavity) _juggler->tween(_cavity, DRAIN_SECS)->fadeTo(0);
}

void WaterTunnel::setPos(double p) {
    if (_nMax < 0) return;
    const int old = _nEarthPos;
    const int next = static_cast<int>(std::floor(p));
    const int step = next - old;
    _nEarthPos = std::clamp(next, 0, _nMax);
    auto at = [this](int i) { return std::clamp(i, 0, _nMax); };
    // A tween step can skip several points, so two stamps go in between. From 30 to p = 36.9, next
    // is 36 and step 6, which gives stamps at 31, 33 and 36.
    const std::vector<int> stamps = {at(old + static_cast<int>(std::floor(step * 0.333))),
                                     at(old + static_cast<int>(std::floor(step * 0.6666))), _nEarthPos};
    // Recorded because the earth skips points, so its stamps could not be worked out again from
    // its head alone.
    _earthStamps.insert(_earthStamps.end(), stamps.begin(), stamps.end());
    stampAll(_earthImg.get(), stamps);
}

void WaterTunnel::redraw() {
    std::vector<int> water;
    for (int i = _nPos; i > 0; --i) water.push_back(i);
    // Water goes first so that the earth stamped while draining covers it again.
    stampAll(_waterImg.get(), water);
    stampAll(_earthImg.get(), _earthStamps);
}

void WaterTunnel::reset() {
    _nFillTime = 0;
    _nEarthPos = 0;
    _nPos = 0;
    _earthStamps.clear();
    if (_renderTx) _renderTx->clear();
    if (_juggler) {
        // A drain or a cavity fade left running would move the earth or change the alpha again
        // after the reset.
        _juggler->removeTweens(this);
        if (_cavity) _juggler->removeTweens(_cavity.get());
    }
    if (_cavity) _cavity->setAlpha(0);
}

void WaterTunnel::dispose() {
    if (_disposed) return;
    _disposed = true;
    // Tweens are removed by their target, so this has to come before _cavity and _juggler are
    // released.
    if (_juggler) {
        if (_cavity) _juggler->removeTweens(_cavity.get());
        _juggler->removeTweens(this);
    }
    if (_drawImg) _drawImg->removeFromParent();
    if (_mask) _mask->setMask(nullptr);
    _renderTx.reset();
    _drawImg.reset();
    _mask.reset();
    _tunnelImg.reset();
    _waterImg.reset();
    _earthImg.reset();
    _cavity.reset();
    _juggler.reset();
    removeEventListeners();
}

std::optional<kit::TweenProperty> WaterTunnel::tweenProperty(const std::string& name) {
    if (name != "pos") return std::nullopt;
    // The tween holds the tunnel while it runs and skips a tunnel that is gone.
    return kit::TweenProperty{name, [this] { return static_cast<double>(pos()); }, [this](double v) { setPos(v); }};
}

void WaterTunnel::stampAll(kit::DisplayObject* picture, const std::vector<int>& indices) {
    if (!picture) return;
    auto each = [&] {
        for (int i : indices) stamp(*picture, i);
    };
    if (_renderTx) _renderTx->drawBundled(each);
    else each();
}

void WaterTunnel::stamp(kit::DisplayObject& picture, int index) {
    if (!_renderTx || index < 0 || index >= static_cast<int>(_data.size())) return;
    picture.setPosition(_data[static_cast<std::size_t>(index)].x, _data[static_cast<std::size_t>(index)].y);
    _renderTx->draw(picture);
}

}  // namespace story
