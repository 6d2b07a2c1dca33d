#pragma once
// The spreadsheet service's answer for one sheet: JSON whose "values" is an array of rows of cell texts.
// Turned into a level code text (cells joined by "/", row after row) with the row and column counts, or
// refused with a reason: not JSON, no "values", an empty or ragged sheet, a cell that is not text, more
// than 256 rows or columns.
#include <string>

#include "engine/io/ParseResult.h"

struct SheetAnswer {
    std::string SheetData;
    int RowCount = 0;
    int ColumnCount = 0;

    // The error's place is the row or the cell at fault ("row 2, column 3").
    static engine::ParseResult<SheetAnswer> Parse(const std::string& body);
};

namespace SheetAddress {
// base + "/v4/spreadsheets/" + id + "/values/" + name + "?alt=json&key=" + key, with id, name and key
// percent-encoded.
std::string Build(const std::string& base, const std::string& sheetId, const std::string& sheetName,
                  const std::string& apiKey);
// The same address with the value of its query's "key" parameter replaced by "***" (every such
// parameter, and nothing else of the address), for logs and error texts.
std::string Masked(const std::string& url);
std::string PercentEncode(const std::string& text);
}  // namespace SheetAddress
