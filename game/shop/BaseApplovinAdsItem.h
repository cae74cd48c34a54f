#pragma once
// What the three ad units share: the unit id, the retry count of failed loads and the events they
// raise. A unit hears the network's events of its format through a listener it owns, so a unit
// that is gone hears nothing.
#include <memory>
#include <string>

#include "game/shop/IApplovinAdsItem.h"
#include "platform/ads/LocalAdNetwork.h"

namespace game {

class BaseApplovinAdsItem : public IApplovinAdsItem {
public:
    ~BaseApplovinAdsItem() override = default;
    const std::string& Placement() const override { return _adUnitId; }
    bool CanShow() const override;
    bool Show() override = 0;
    // Neither flag is ever set: always false.
    virtual bool IsLoaded() const { return !_isLoading && _isLoaded; }

    // 2^min(6, attempt) seconds: 2, 4, 8, 16, 32, 64, 64, ...
    static double RetryDelay(int attempt);
    int RetryAttempt() const { return _retryAttempt; }

protected:
    virtual platform::AdFormat Format() const = 0;
    virtual void OnNetworkEvent(platform::AdEvent event, int code) = 0;
    virtual void OnAdDidLoad();
    virtual void OnAdDidClose();
    virtual void OnAdDidClick();
    virtual void OnAdDidFailWithError(const std::string& error);
    virtual void OnAdShowResult(EAdsShownResult result);

    // Hears the network's events of the unit's format and asks for the first ad.
    void Listen();
    void LoadAd();
    // A failed load: counts it, reports it and loads again after the growing delay (game time).
    void RetryLater(const std::string& error);

    std::string _adUnitId;
    int _retryAttempt = 0;
    bool _isLoading = false;
    bool _isLoaded = false;
    bool _didClose = false;
    bool _didShown = false;
    std::shared_ptr<platform::AdListener> _listener;
};

}  // namespace game
