// DataManagerLoader: creates the account store once per run, keeps it across scene loads and
// runs the converters that fill it (the default account).
#pragma once

#include <vector>

#include "core/CSVConverter.h"
#include "engine/core/Ref.h"

class DataManagerLoader : public engine::Component {
  public:
    std::vector<engine::Ref<CSVConverter>> mCSVConverterList;

  protected:
    void awake() override;
};
