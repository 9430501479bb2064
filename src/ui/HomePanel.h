// HomePanel: the home screen. Here only its rewarded-video steps, which the video dispatch
// calls.
#pragma once

#include <string>

#include "ui/MainUI_Panel.h"

class HomePanel : public MainUI_Panel {
  public:
    virtual void PlayGetMoneyVideoSuccess(const std::string& msg);
    virtual void PlayGetMoneyVideoFailed();
};
