// NoDrawingRayCast: an invisible touch area. Its mesh is always empty and it never asks to be
// redrawn, yet it receives and blocks touches like any interface graphic.
#pragma once

#include "engine/ui/NoDraw.h"

class NoDrawingRayCast : public engine::NoDraw {};
