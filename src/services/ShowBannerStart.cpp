// The banner request of a scene that carries ShowBannerStart.
#include "services/ShowBannerStart.h"

#include "services/AdManager.h"

void ShowBannerStart::start() {
    if (AdManager::mInstance) AdManager::mInstance->ShowBanner();
}
