#include "game/services/ServiceSettings.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/io/FileSystem.h"
#include "engine/io/Log.h"

bool ServiceSettings::IsWebAddress(const std::string& address) {
    return address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0;
}

ServiceSettings ServiceSettings::Load(const std::string& dataDir) {
    ServiceSettings s;
    struct Field {
        const char* key;
        const char* env;
        std::string ServiceSettings::*value;
        bool address;
    };
    const Field fields[] = {
        {"remoteConfigAddress", "IDLE_REMOTE_CONFIG_ADDRESS", &ServiceSettings::remoteConfigAddress, true},
        {"analyticsAddress", "IDLE_ANALYTICS_ADDRESS", &ServiceSettings::analyticsAddress, true},
        {"sheetsAddress", "IDLE_SHEETS_ADDRESS", &ServiceSettings::sheetsAddress, true},
        {"sheetsApiKey", "IDLE_SHEETS_API_KEY", &ServiceSettings::sheetsApiKey, false},
    };

    const std::string path = engine::fs::join(dataDir, kFileName);
    nlohmann::json file = nlohmann::json::object();
    if (!dataDir.empty() && engine::fs::exists(path)) {
        if (engine::ParseResult<std::string> text = engine::fs::readInput(path, kMaxFileBytes)) {
            file = nlohmann::json::parse(*text, nullptr, false);
            if (file.is_discarded() || !file.is_object()) {
                s.problems.push_back({kFileName, {}, "not a JSON object; ignored"});
                file = nlohmann::json::object();
            }
        } else {
            s.problems.push_back({kFileName, {}, "cannot read (" + text.error().reason + ")"});
        }
    }
    for (const Field& f : fields) {
        std::string value = s.*f.value;
        if (file.contains(f.key)) {
            if (file[f.key].is_string())
                value = file[f.key].get<std::string>();
            else
                s.problems.push_back({kFileName, std::string("'") + f.key + "'", "must be a text; ignored"});
        }
        if (const char* env = std::getenv(f.env); env && *env) value = env;
        // The spreadsheet service always has an address: an empty text (only the file can give one) keeps
        // its default, said once, rather than leaving requests with none.
        if (value.empty() && f.value == &ServiceSettings::sheetsAddress) {
            s.problems.push_back({kFileName, std::string("'") + f.key + "'", "is empty; the default is used"});
            value = kDefaultSheetsAddress;
        }
        if (f.address && !value.empty() && !IsWebAddress(value)) {
            s.problems.push_back({{}, std::string("'") + f.key + "'", "is not an http or https address; ignored"});
            value = f.value == &ServiceSettings::sheetsAddress ? kDefaultSheetsAddress : std::string();
        }
        s.*f.value = value;
    }
    // The key goes out only in its request: whatever text carries it (an error naming the address, a
    // transport's message) is masked in every log line from here on.
    engine::Log::addSecret(s.sheetsApiKey);
    return s;
}
