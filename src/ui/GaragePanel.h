// GaragePanel: the garage. Here only its rewarded-video steps, which the video dispatch calls.
#pragma once

#include <string>

#include "ui/MainUI_Panel.h"

class GaragePanel : public MainUI_Panel {
  public:
    virtual void PlayVideoSuccess(const std::string& msg);
    virtual void PlayVideoFailed();
};
