// ConfigManager: the singleton that runs the scene's table converters when it is created, and
// the text utilities any converter may use.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/CSVConverter.h"

class ConfigManager : public engine::Component {
  public:
    static ConfigManager* mInstance;

    // Set in the scene; run in this order.
    std::vector<CSVConverter*> mCSVConverterList;

    ConfigManager();
    ~ConfigManager() override;

    // The text split at every line feed, empty lines kept.
    static std::vector<std::string> getAllLine(std::string_view file);
    // src split by the regular expression split, ignoring letter case. A pattern that does not
    // compile is logged and the whole text comes back as the only element.
    static std::vector<std::string> getSplitString(const std::string& src,
                                                   const std::string& split);
    // One line split at commas, a run from one quotation mark to the next kept as one field with
    // its commas and without its quotation marks. A run still open at the end is dropped.
    static std::vector<std::string> getCSVLineArray(std::string_view src);

  protected:
    void awake() override;
};
