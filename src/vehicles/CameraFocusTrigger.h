// CameraFocusTrigger: a marker level designers place on volumes the camera has a reason to
// notice; it carries nothing and does nothing.
#pragma once

#include "engine/core/Component.h"

class CameraFocusTrigger : public engine::Component {};
