// StreeBlockLayoutPolice: marks where a block's road-block police will stand; no rule reads it
// yet.
#pragma once

#include "engine/core/Component.h"

class StreeBlockLayoutPolice : public engine::Component {};
