#pragma once
#include <memory>

#include "core/Singleton.h"

namespace rg {

class AppOpenAd;
struct AdsUnitInfo;

// Loads and shows the app-open ads of the second ad service.
class GoogleAdmobController : public Singleton<GoogleAdmobController> {
public:
    const AdsUnitInfo* adsUnitInfo = nullptr;
    std::shared_ptr<AppOpenAd> appOpenAd;

    bool IsAppOpenAdAvailable() const { return appOpenAd != nullptr; }

    void Start() override;
    void LoadAppOpenAd();
    void ShowAdIfAvailable();

protected:
    void OnSingletonDestroy() override;

private:
    void Forget();
};

}  // namespace rg
