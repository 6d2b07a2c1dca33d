#pragma once
// Where the online services are and how to reach them: read from "services.json" in the data folder, each
// value overridden by its environment variable. Nothing here is built into the code: with no file and no
// variables every address is empty and the game makes no request at all.
//
//   key in services.json   environment variable          meaning
//   remoteConfigAddress    IDLE_REMOTE_CONFIG_ADDRESS    remote configuration document (http or https)
//   analyticsAddress       IDLE_ANALYTICS_ADDRESS        analytics collector
//   sheetsAddress          IDLE_SHEETS_ADDRESS           spreadsheet service base (default below)
//   sheetsApiKey           IDLE_SHEETS_API_KEY           spreadsheet service key (never logged)
#include <cstddef>
#include <string>
#include <vector>

#include "engine/io/ParseResult.h"

struct ServiceSettings {
    static constexpr const char* kFileName = "services.json";
    static constexpr std::size_t kMaxFileBytes = 64u << 10;  // four addresses and a key
    static constexpr const char* kDefaultSheetsAddress = "https://sheets.googleapis.com";

    std::string remoteConfigAddress;
    std::string analyticsAddress;
    std::string sheetsAddress = kDefaultSheetsAddress;
    std::string sheetsApiKey;
    // What was wrong with the file or a variable (each is then ignored on its own, never the whole run).
    std::vector<engine::ParseError> problems;

    // Reads <dataDir>/services.json (a missing file is no problem) and the environment.
    static ServiceSettings Load(const std::string& dataDir);
    // Whether any service the game itself talks to is configured (the app then installs a network client).
    bool AnyGameService() const { return !remoteConfigAddress.empty() || !analyticsAddress.empty(); }
    // Only http and https addresses are taken; anything else counts as not set (with a problem noted).
    static bool IsWebAddress(const std::string& address);
};
