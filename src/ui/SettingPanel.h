// SettingPanel: the settings switches; the video dispatch needs nothing of it but its place
// among the four panels.
#pragma once

#include "ui/MainUI_Panel.h"

class SettingPanel : public MainUI_Panel {};
