/*
 * Converts between the spreadsheet service's formats and the game's. Parse checks the JSON answer
 * from the outside in, first the shape, then the size, then each row and cell, and returns at the
 * first fault, so no partial answer gets out. The SheetAddress functions work on the request's
 * address: Build puts it together with encoded parts, and Masked makes the copy that may be
 * logged.
 */
#include "game/tools/tiles/SheetAnswer.h"

#include <nlohmann/json.hpp>

#include "game/tools/tiles/TileCode.h"

engine::ParseResult<SheetAnswer> SheetAnswer::Parse(const std::string& body) {
    // The last argument turns exceptions off: bad text comes back as a discarded value, tested
    // next.
    const nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
    if (j.is_discarded()) return engine::ParseError{{}, {}, "the answer is not JSON"};
    if (!j.is_object() || !j.contains("values") || !j["values"].is_array())
        return engine::ParseError{{}, {}, "the answer has no \"values\" array"};
    const auto& rows = j["values"];
    // The first row sets the column count for the whole sheet, so it has to be a filled array
    // before its size is used below.
    if (rows.empty() || !rows[0].is_array() || rows[0].empty()) return engine::ParseError{{}, {}, "the sheet is empty"};
    if (rows.size() > static_cast<std::size_t>(TileCodes::kMaxSide) || rows[0].size() > static_cast<std::size_t>(TileCodes::kMaxSide))
        return engine::ParseError{{}, {}, "the sheet is larger than " + std::to_string(TileCodes::kMaxSide) + " x " +
                                              std::to_string(TileCodes::kMaxSide)};
    SheetAnswer answer;
    answer.RowCount = static_cast<int>(rows.size());
    answer.ColumnCount = static_cast<int>(rows[0].size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string row = "row " + std::to_string(r + 1);
        // Tiles are found by their position in the joined text, so a short row would shift all
        // later ones. With 5 cells in the first row and 4 in the second, the error reads "has 4
        // cells, the first row 5" at "row 2".
        if (!rows[r].is_array() || rows[r].size() != rows[0].size())
            return engine::ParseError{{}, row, "has " + std::to_string(rows[r].is_array() ? rows[r].size() : 0) +
                                                   " cells, the first row " + std::to_string(rows[0].size())};
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const std::string cell = row + ", column " + std::to_string(c + 1);
            if (!rows[r][c].is_string()) return engine::ParseError{{}, cell, "is not text"};
            // "/" separates the tiles of the level text: a cell holding one would shift every tile after it.
            if (rows[r][c].get_ref<const std::string&>().find('/') != std::string::npos)
                return engine::ParseError{{}, cell, "holds \"/\", which separates tiles"};
            if (!answer.SheetData.empty()) answer.SheetData += '/';
            answer.SheetData += rows[r][c].get<std::string>();
        }
    }
    return answer;
}

namespace SheetAddress {

namespace {

// Lets Masked recognise a parameter name written with escapes: "%6Bey" gives 6 * 16 + 11 = 107,
// the letter k, and so "key". A "%" without two hex digits after it is copied as it stands.
std::string PercentDecoded(const std::string& text) {
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && digit(text[i + 1]) >= 0 && digit(text[i + 2]) >= 0) {
            out += static_cast<char>(digit(text[i + 1]) * 16 + digit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

std::string PercentEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (char ch : text) {
        // char may be signed; without the cast a byte above 127 could be negative and index
        // outside the hex table. Byte 0xC3 gives 12 and 3, hence "%C3".
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string Build(const std::string& base, const std::string& sheetId, const std::string& sheetName,
                  const std::string& apiKey) {
    // Trailing slashes go, so that a base ending in "/" doesn't produce "//v4".
    std::string root = base;
    while (!root.empty() && root.back() == '/') root.pop_back();
    return root + "/v4/spreadsheets/" + PercentEncode(sheetId) + "/values/" + PercentEncode(sheetName) +
           "?alt=json&key=" + PercentEncode(apiKey);
}

std::string Masked(const std::string& url) {
    // Only the query's own "key" parameter: a "key=" anywhere else (a path "/monkey=1", a parameter
    // "monkey=2") is not it, and masking that instead would show the real key.
    const std::size_t query = url.find('?');
    if (query == std::string::npos) return url;
    const std::size_t fragment = url.find('#', query);
    const std::size_t end = fragment == std::string::npos ? url.size() : fragment;
    std::string out = url.substr(0, query + 1);
    // Walks the parameters between "?" and the fragment: "alt=json&key=abc" is copied as
    // "alt=json", "&", "key=***". The last one has next equal to end, so start becomes end + 1 and
    // the loop stops.
    for (std::size_t start = query + 1; start <= end;) {
        std::size_t next = url.find('&', start);
        if (next == std::string::npos || next > end) next = end;
        const std::string param = url.substr(start, next - start);
        const std::size_t equals = param.find('=');
        const std::string name = param.substr(0, equals);
        // The name is compared decoded but written back as it came, so "%6Bey=abc" turns into
        // "%6Bey=***". A bare "key" without "=" is masked too, since substr then takes the whole
        // parameter.
        if (PercentDecoded(name) == "key")
            out += name + "=***";
        else
            out += param;
        if (next < end) out += '&';
        start = next + 1;
    }
    return out + url.substr(end);
}

}  // namespace SheetAddress
