// CsvTable: the table row convention and its stop-and-log rule.
#include "core/CsvTable.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/TextParse.h"

namespace {

// Cuts a text into lines and each line into fields, then hands the rows that are long enough to a
// callback one at a time. The read loop drives it all: it skips short lines, checks the list
// limit, wraps the fields in a row object and calls the handler. A row accessor reports a bad
// field by throwing, and the loop turns that into one log line and a false result. Lines and
// fields go through the same splitter, which gives one piece more than there are separators, so
// its result is never empty.
std::vector<std::string> splitAt(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    std::size_t from = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos;
         at = text.find(separator, from)) {
        pieces.emplace_back(text.substr(from, at - from));
        from = at + 1;
    }
    pieces.emplace_back(text.substr(from));
    return pieces;
}

// Thrown by a CsvRow accessor, caught by CsvTable::read: it lets a row handler read fields
// plainly while a bad field still ends the read mid-row.
struct FieldError {
    std::size_t column;
    std::string problem;
};

// Quoted for the log; a carriage return inside it would break the log line apart.
std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\r') {
            out += "\\r";
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace

const std::string& CsvRow::text(std::size_t column) const {
    if (column >= fields_.size()) {
        // The subtraction cannot wrap, since a split line has at least one field. Asking "a,b" for
        // column 5 reports that the line ends at column 1.
        throw FieldError{
            column, "missing (the line ends at column " + std::to_string(fields_.size() - 1) + ")"};
    }
    return fields_[column];
}

int CsvRow::integer(std::size_t column) const {
    const std::string& field = text(column);
    if (auto value = engine::parseInt(field)) return *value;
    throw FieldError{column, quoted(field) + " is not an integer"};
}

float CsvRow::decimal(std::size_t column) const {
    const std::string& field = text(column);
    if (auto value = engine::parseFloat(field)) return *value;
    throw FieldError{column, quoted(field) + " is not a decimal number"};
}

CsvTable::CsvTable(std::string tableName, std::size_t fieldsNeeded)
    : tableName_(std::move(tableName)), fieldsNeeded_(fieldsNeeded) {}

CsvTable& CsvTable::fillingList(std::size_t listSize) {
    listSize_ = listSize;
    return *this;
}

bool CsvTable::read(std::string_view text, const RowHandler& handle) const {
    const std::vector<std::string> all = lines(text);
    for (std::size_t i = 0; i < all.size(); ++i) {
        std::vector<std::string> row = fields(all[i]);
        // This test comes before the list limit, so short lines past the end of the list are
        // harmless. A trailing line feed leaves one last empty line, which is skipped here when
        // two or more fields are needed.
        if (row.size() < fieldsNeeded_) continue;
        const auto stop = [&](const std::string& problem) {
            engine::Log::error(tableName_ + ": line " + std::to_string(i + 1) + problem +
                               "; the rest of the table is not read");
            return false;
        };
        if (listSize_ && i >= *listSize_) {
            return stop(" has no element to fill (the list holds " + std::to_string(*listSize_) +
                        ")");
        }
        try {
            // Only a FieldError is caught; another exception thrown by the handler leaves read and
            // reaches its caller.
            handle(CsvRow(i, std::move(row)));
        } catch (const FieldError& e) {
            return stop(", column " + std::to_string(e.column) + ": " + e.problem);
        }
    }
    return true;
}

std::vector<std::string> CsvTable::lines(std::string_view text) {
    return splitAt(text, '\n');
}

std::vector<std::string> CsvTable::fields(std::string_view line) {
    return splitAt(line, ',');
}
