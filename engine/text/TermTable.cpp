// TermTable: the table reader (a small CSV reader of its own, since the engine does not use
// the game's table helpers) and the lookup.
#include "engine/text/TermTable.h"

#include <algorithm>

#include "engine/core/TextParse.h"

namespace engine {

namespace {

// Turns CSV text into a map from each term to its texts. readCsv walks the characters once and
// splits them into rows; parse checks those rows and fills the table, and both add messages to
// problems on the way. text then finds the row by term and the column by language. The index of a
// language in languages_ is also the index of its text in a row, so the two must stay in step.
struct CsvRow {
    int line = 0;  // where the row starts, from 1
    std::vector<std::string> fields;
};

std::vector<CsvRow> readCsv(std::string_view text, std::vector<std::string>& problems) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<CsvRow> rows;
    CsvRow row;
    std::string field;
    int line = 1;
    row.line = 1;
    bool quoted = false;
    int quoteLine = 0;
    // At a line break, line is raised before this runs, so the next row gets the number of the
    // line it begins on. A blank line yields a single empty field and is dropped.
    auto endRow = [&] {
        row.fields.push_back(std::move(field));
        field.clear();
        const bool blank = row.fields.size() == 1 && row.fields[0].empty();
        if (!blank) rows.push_back(std::move(row));
        row = CsvRow{};
        row.line = line;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                if (c == '\n') ++line;
                field += c;
            }
        } else if (c == '"' && field.empty()) {
            // Quoting opens only while the field is still empty; a quote after other characters,
            // as in 5", is plain text.
            quoted = true;
            quoteLine = line;
        } else if (c == ',') {
            row.fields.push_back(std::move(field));
            field.clear();
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            ++line;
            endRow();
        } else {
            field += c;
        }
    }
    if (quoted) {
        problems.push_back("line " + std::to_string(quoteLine) +
                           ": a quoted field is never closed; the row is skipped");
        // The open quote has swallowed everything after it, so just the rows completed before are
        // returned.
        return rows;
    }
    // Ends a last row that has no line break; after a final break it sees one empty field and adds
    // nothing.
    endRow();
    return rows;
}

}  // namespace

TermTable TermTable::parse(std::string_view csv, std::vector<std::string>& problems) {
    TermTable table;
    std::vector<CsvRow> rows = readCsv(csv, problems);
    if (rows.empty()) {
        problems.push_back("the table is empty");
        return table;
    }
    // Column 0 holds the terms, so the language in column c lands at index c - 1.
    for (std::size_t c = 1; c < rows[0].fields.size(); ++c)
        table.languages_.emplace_back(trimWhiteSpace(rows[0].fields[c]));
    if (table.languages_.empty()) problems.push_back("line 1: the header names no language");

    for (std::size_t r = 1; r < rows.size(); ++r) {
        CsvRow& row = rows[r];
        std::string term(trimWhiteSpace(row.fields[0]));
        const std::string where = "line " + std::to_string(row.line) + ": ";
        if (term.empty()) {
            problems.push_back(where + "a row without a term is skipped");
            continue;
        }
        if (table.contains(term)) {
            problems.push_back(where + "the term \"" + term +
                               "\" is already defined; the first row is kept");
            continue;
        }
        if (row.fields.size() > table.languages_.size() + 1)
            problems.push_back(where + "more fields than languages; the extra ones are ignored");
        // One slot per language lets text index a row without a range check; a short row leaves
        // empty texts, which count as missing.
        std::vector<std::string> texts(table.languages_.size());
        for (std::size_t c = 1; c < row.fields.size() && c <= texts.size(); ++c)
            texts[c - 1] = std::move(row.fields[c]);
        table.rows_.emplace(std::move(term), std::move(texts));
    }
    return table;
}

const std::string* TermTable::text(std::string_view term, std::string_view language) const {
    auto row = rows_.find(term);
    if (row == rows_.end()) return nullptr;
    auto column = std::find(languages_.begin(), languages_.end(), language);
    if (column == languages_.end()) return nullptr;
    const std::string& value = row->second[static_cast<std::size_t>(column - languages_.begin())];
    return value.empty() ? nullptr : &value;
}

}  // namespace engine
