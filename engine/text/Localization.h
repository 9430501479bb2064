// Localization: the interface language and the text of a term in it. Terms come from
// "terms.csv" in the asset folder (see TermTable for the format), read on first use. A term
// without text in the current language falls back to English, then to the term itself; a
// term missing from the table is logged once. Calls may come from any thread.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Localization {
  public:
    static constexpr const char* kFallbackLanguage = "English";
    static constexpr const char* kTermsFile = "terms.csv";

    // A column name of the table ("English", "Chinese"); the default is English.
    static void setCurrentLanguage(std::string language);
    static std::string currentLanguage();

    static std::string getTerm(std::string_view term);

    // (Re)reads the terms file from the asset folder. On failure logs why and keeps the terms
    // it had; returns whether the file was read.
    static bool load();
    // Replaces the terms with this table's (sourceName names it in log lines).
    static void loadFromText(std::string_view csv, const std::string& sourceName);
    // Forgets the terms (the next lookup reads the file again) and which missing terms were
    // logged; the language goes back to English.
    static void reset();
};

}  // namespace engine
