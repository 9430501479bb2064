// TermTable: localized texts by term and language, read from a comma-separated table whose
// first row names the columns ("term", then one column per language: "English", "Chinese"
// ...). Fields may be quoted ("a, b" keeps its comma; "" inside quotes is one quote) and may
// span lines inside quotes; the text is UTF-8 (a leading byte-order mark is skipped).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TermTable {
  public:
    // Reads what it can: a broken row is skipped and a message for it is appended to problems.
    static TermTable parse(std::string_view csv, std::vector<std::string>& problems);

    bool contains(std::string_view term) const { return rows_.find(term) != rows_.end(); }
    // The term's text in the language; nullptr when the term, the language or the text is
    // missing (an empty field counts as missing).
    const std::string* text(std::string_view term, std::string_view language) const;
    const std::vector<std::string>& languages() const { return languages_; }
    std::size_t size() const { return rows_.size(); }

  private:
    std::vector<std::string> languages_;
    std::map<std::string, std::vector<std::string>, std::less<>> rows_;
};

}  // namespace engine
