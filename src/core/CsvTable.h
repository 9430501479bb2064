// CsvTable: the row convention every table asset of the game is read with (lines at line feeds,
// fields at commas, no quotes, no trimming), with typed field access and the stop-and-log rule
// for bad rows. CsvRow is one qualifying line as a row handler sees it.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CsvTable;

// A qualifying line. A field that does not parse as asked (or a column the line lacks) ends the
// whole read at this line: the accessor does not return to the row handler, so whatever the
// handler stored from earlier fields of this line stays and nothing after it is stored.
class CsvRow {
  public:
    // Index of the line in the text, from 0, skipped lines counted: line i fills element i.
    std::size_t index() const { return index_; }
    std::size_t fieldCount() const { return fields_.size(); }

    // Unchanged, white space and a trailing carriage return included.
    const std::string& text(std::size_t column) const;
    // Surrounding white space is accepted, anything else is a format error.
    int integer(std::size_t column) const;
    float decimal(std::size_t column) const;

  private:
    friend class CsvTable;
    CsvRow(std::size_t index, std::vector<std::string> fields)
        : index_(index), fields_(std::move(fields)) {}

    std::size_t index_;
    std::vector<std::string> fields_;
};

// Log lines of a stopped read name the table, the line counted from 1 (as an editor shows it),
// the column counted from 0 (as the tables' column lists do) and the offending text.
class CsvTable {
  public:
    using RowHandler = std::function<void(const CsvRow&)>;

    // tableName only labels log lines; lines with fewer than fieldsNeeded fields are skipped.
    CsvTable(std::string tableName, std::size_t fieldsNeeded);

    // For a table that fills a list prepared in the scene: a qualifying line whose index is not
    // below listSize stops the read instead of reaching the handler.
    CsvTable& fillingList(std::size_t listSize);

    // Hands every qualifying line of text to handle, in order. Returns false when the read
    // stopped at a bad line (already logged); rows handled before it stay as they are.
    bool read(std::string_view text, const RowHandler& handle) const;

    // Whole-line mode: the text split at every line feed, each line as is, empty ones kept.
    // An empty text is one empty line.
    static std::vector<std::string> lines(std::string_view text);
    // A line split at every comma, empty fields kept.
    static std::vector<std::string> fields(std::string_view line);

  private:
    std::string tableName_;
    std::size_t fieldsNeeded_;
    std::optional<std::size_t> listSize_;
};
