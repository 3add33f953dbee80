/*
 * Turns overlay requests into queued reports and sends them as events from update(). show() checks
 * its conditions, asks the presenter to open the picture and queues the outcome; the presenter's
 * close callback leads to onClosed(), which queues the dismissal. A request number and the
 * _showing and _opening flags keep late, repeated or early closes from producing wrong or
 * misordered reports. update() has to be called regularly, or nothing is delivered.
 */
#include "kit/services/CrossPromoClient.h"

#include <system_error>

#include "kit/runtime/Log.h"
#include "kit/services/EditionSettings.h"
#include "kit/services/HeadlessCrossPromoPresenter.h"

namespace kit {

std::shared_ptr<CrossPromoClient> CrossPromoClient::create(const std::string& token, const std::string& secret,
                                                           std::filesystem::path picture,
                                                           std::shared_ptr<ICrossPromoPresenter> presenter) {
    // Only the verdicts are kept and logged: the values themselves have no use on the device.
    const bool tokenOk = EditionSettings::isValidHex32(token);
    const bool secretOk = EditionSettings::isValidHex32(secret);
    if (!tokenOk) trace("CrossPromoClient > the application token is missing or not 32 lower-case hexadecimal digits");
    if (!secretOk) trace("CrossPromoClient > the application secret is missing or not 32 lower-case hexadecimal digits");
    if (!presenter) presenter = std::make_shared<HeadlessCrossPromoPresenter>();
    return std::make_shared<CrossPromoClient>(Made{}, tokenOk && secretOk, std::move(picture), std::move(presenter));
}

CrossPromoClient::CrossPromoClient(Made, bool credentialsValid, std::filesystem::path picture,
                                   std::shared_ptr<ICrossPromoPresenter> presenter)
    : _credentialsValid(credentialsValid), _picture(std::move(picture)), _presenter(std::move(presenter)) {}

CrossPromoClient::~CrossPromoClient() {
    // A close callback fired by hide() has no effect here: the weak pointer it holds can no longer
    // be locked.
    if (_showing && _presenter) _presenter->hide();
}

bool CrossPromoClient::isSupported() const {
    std::error_code ec;
    return _credentialsValid && _presenter && std::filesystem::is_regular_file(_picture, ec);
}

void CrossPromoClient::show(const std::string& placement) {
    if (!_credentialsValid) {
        trace("CrossPromoClient show > ", placement, ": no valid token and secret");
        report(FAILED, placement);
        return;
    }
    if (!isSupported()) {
        trace("CrossPromoClient show > ", placement, ": overlay picture not found: ", _picture.string());
        report(FAILED, placement);
        return;
    }
    // _placement is left alone, so the later dismissal still names the overlay that is up.
    if (_showing) {
        trace("CrossPromoClient show > ", placement, ": an overlay is already up (", _placement, ")");
        report(FAILED, placement);
        return;
    }
    // Set before the presenter is called, since it may close the overlay, or cause another show(),
    // from inside its own show().
    const int request = ++_request;
    _showing = true;
    _opening = true;
    _closedWhileOpening = false;
    _placement = placement;
    // The presenter may keep the callback for long; a strong pointer in it would form a cycle with
    // _presenter and keep the client alive.
    std::weak_ptr<CrossPromoClient> weak =
        std::static_pointer_cast<CrossPromoClient>(shared_from_this());
    const bool shown = _presenter->show(_picture.string(), [weak, request] {
        if (auto self = weak.lock()) self->onClosed(request);
    });
    _opening = false;
    if (!shown) {
        // A close noted during the failed opening is dropped, so the request reports only FAILED.
        _showing = false;
        trace("CrossPromoClient show > ", placement, ": the overlay could not be shown");
        report(FAILED, placement);
        return;
    }
    report(SHOWN, placement);
    // The early close is reported only now, so that SHOWN comes before DISMISSED.
    if (_closedWhileOpening) {
        _showing = false;
        report(DISMISSED, placement);
    }
}

void CrossPromoClient::onClosed(int request) {
    // A late close of request 1 while request 2 is up has the wrong number and must not dismiss
    // it.
    if (request != _request || !_showing) return;  // a stale or repeated close
    if (_opening) {
        _closedWhileOpening = true;
        return;
    }
    _showing = false;
    report(DISMISSED, _placement);
}

void CrossPromoClient::report(const std::string& type, const std::string& placement) {
    _queued.push_back({type, placement});
}

void CrossPromoClient::update() {
    // A listener may release the last outside reference to the client during the loop.
    auto keepAlive = shared_from_this();
    // Reports move one stage per call: one queued by show() becomes due in the next update() and
    // is sent by the one after. Working on a local list lets listeners call show() without
    // disturbing the loop.
    std::vector<Report> due = std::move(_due);
    _due = std::move(_queued);
    _queued.clear();
    // Reports made by listeners below wait in _queued for a later frame.
    for (const auto& r : due) dispatchEventWith(r.type, false, r.placement);
}

}  // namespace kit
