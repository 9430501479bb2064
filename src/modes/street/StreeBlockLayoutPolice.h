// StreeBlockLayoutPolice: marks the volume of a block that calls in its road-block police; no
// rule reads it.
#pragma once

#include "engine/core/Component.h"

class StreeBlockLayoutPolice : public engine::Component {};
