#pragma once
// Our stand-in for a cross-promotion service: show(placement) puts a local picture with a close control
// over the game. Each request reports exactly one of shown-then-dismissed or failed, as events on the
// client, delivered by update() on a later frame than the request (never inside show()).
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "kit/core/EventDispatcher.h"
#include "kit/services/ICrossPromoPresenter.h"

namespace kit {

class CrossPromoClient : public EventDispatcher {
public:
    // Event types; each event's data is the placement (std::string).
    static inline const std::string SHOWN = "crossPromoShown";
    static inline const std::string DISMISSED = "crossPromoDismissed";
    static inline const std::string FAILED = "crossPromoFailed";

    // token and secret: 32 lower-case hexadecimal digits each (from the edition's settings).
    // picture: the overlay's picture file. No presenter: a headless one that draws nothing.
    static std::shared_ptr<CrossPromoClient> create(const std::string& token, const std::string& secret,
                                                    std::filesystem::path picture,
                                                    std::shared_ptr<ICrossPromoPresenter> presenter = {});
private:
    struct Made {
        explicit Made() = default;
    };

public:
    CrossPromoClient(Made, bool credentialsValid, std::filesystem::path picture,
                     std::shared_ptr<ICrossPromoPresenter> presenter);
    ~CrossPromoClient() override;

    // Valid token and secret, and the overlay's picture exists.
    bool isSupported() const;
    // Requests the overlay for placement. A request while one is up fails (the one up stays).
    void show(const std::string& placement);
    // Once per frame: sends the reports of earlier frames.
    void update();
    bool isShowing() const { return _showing; }
    const std::shared_ptr<ICrossPromoPresenter>& presenter() const { return _presenter; }

private:
    struct Report {
        std::string type;
        std::string placement;
    };
    void onClosed(int request);
    void report(const std::string& type, const std::string& placement);

    bool _credentialsValid;
    std::filesystem::path _picture;
    std::shared_ptr<ICrossPromoPresenter> _presenter;
    std::vector<Report> _queued;  // made this frame
    std::vector<Report> _due;     // made before the last update(): sent by the next one
    std::string _placement;       // of the overlay up
    int _request = 0;
    bool _showing = false;
    bool _opening = false;        // inside the presenter's show()
    bool _closedWhileOpening = false;
};

}  // namespace kit
