#pragma once
// One watering tunnel: water poured on its hole creeps down the tunnel's path into a drawing surface seen
// only through the tunnel's shape; at the end the cavity fills. Draining stamps earth back over the water. A
// surface emptied by a reset of the render targets is drawn again.
#include <memory>
#include <optional>
#include <vector>

#include "kit/core/EventDispatcher.h"
#include "kit/core/ITweenable.h"
#include "kit/geom/Point.h"
#include "kit/geom/Rectangle.h"
#include "story/sprites/DisplayTable.h"

namespace kit {
class DisplayObject;
class Image;
class Juggler;
class MaskedContainer;
class RenderTexture;
}  // namespace kit

namespace story {

class WaterTunnel : public kit::EventDispatcher, public kit::ITweenable {
public:
    // Bounds of the full "tunnels" picture in the screen's coordinates; the screen sets it before making the
    // first tunnel and clears it when it is disposed.
    static inline std::optional<kit::Rectangle> rect;

    static constexpr double HIT_THRESHOLD = 20;
    static constexpr double TOTAL_SECS = 3;
    static constexpr double CAVITY_FILL_SECS = 0.5;
    static constexpr double DRAIN_SECS = 2;

    // data: the path of tunnel id (TunnelData::getTunnelData(id)); images: the screen's built pictures.
    static std::shared_ptr<WaterTunnel> create(const DisplayTable& images, std::vector<kit::Point> data, int id,
                                               std::shared_ptr<kit::Juggler> juggler);
    // Use create(); build() takes the pictures and makes the drawing surface.
    WaterTunnel(std::vector<kit::Point> data, int id, std::shared_ptr<kit::Juggler> juggler);
    ~WaterTunnel() override;
    void build(const DisplayTable& images);

    int id() const { return _id; }
    bool isFull() const { return _nMax > 0 && _nPos >= _nMax; }
    int pos() const { return _nEarthPos; }  // the earth's head
    void setPos(double p);                  // stamps earth up to floor(p); driven by the drain tween
    int waterPos() const { return _nPos; }  // the water's head (0: empty)
    double fillTime() const { return _nFillTime; }

    // x: the splash's x in the screen's coordinates; pours for time seconds when it is on this tunnel's hole.
    void waterX(double x, double time);
    void move(double time);
    void drain();
    void reset();
    void dispose();

    std::optional<kit::TweenProperty> tweenProperty(const std::string& name) override;  // "pos"
    const std::shared_ptr<kit::MaskedContainer>& container() const { return _mask; }
    const std::shared_ptr<kit::DisplayObject>& cavity() const { return _cavity; }

protected:
    // Draws the stamp centred on path point index into the drawing surface.
    virtual void stamp(kit::DisplayObject& picture, int index);
    // Every stamp of one step goes through here, so the surface is bound once.
    void stampAll(kit::DisplayObject* picture, const std::vector<int>& indices);

private:
    // Draws the surface again from the water's head and the earth stamped so far (after a reset emptied it).
    void redraw();
    std::vector<kit::Point> _data;
    int _id;
    int _nMax;
    double _nStartX = 0;
    double _nFillTime = 0;
    int _nPos = 0;
    int _nEarthPos = 0;
    std::vector<int> _earthStamps;  // since the last reset, in order
    double _nOffsetX = 0;
    bool _disposed = false;
    std::shared_ptr<kit::Juggler> _juggler;
    std::shared_ptr<kit::DisplayObject> _tunnelImg, _waterImg, _earthImg, _cavity;
    std::shared_ptr<kit::RenderTexture> _renderTx;
    std::shared_ptr<kit::Image> _drawImg;
    std::shared_ptr<kit::MaskedContainer> _mask;
};

}  // namespace story
