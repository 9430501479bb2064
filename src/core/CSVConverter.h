// CSVConverter: base of the components that turn a table or a default into game state when
// their owner starts. The base version does nothing.
#pragma once

#include "engine/core/Component.h"

class CSVConverter : public engine::Component {
  public:
    virtual void OnLoadedConverter() {}
};
