// services.json in the data folder: whatever it holds, the addresses taken are http or https addresses or
// none (the spreadsheet service's falls back to its default), and a text the file gives for a key is taken
// as it stands unless it is refused with a problem noted.
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "fuzz/FuzzTarget.h"
#include "game/services/ServiceSettings.h"

namespace fuzz {

void ServiceSettings(std::string_view input) {
    // The environment overrides the file; the file is what is under test.
    static const bool cleared = [] {
        for (const char* v : {"IDLE_REMOTE_CONFIG_ADDRESS", "IDLE_ANALYTICS_ADDRESS", "IDLE_SHEETS_ADDRESS", "IDLE_SHEETS_API_KEY"})
            unsetenv(v);
        return true;
    }();
    (void)cleared;
    WriteFile(ScratchFolder() + "/" + ::ServiceSettings::kFileName, input);
    const ::ServiceSettings s = ::ServiceSettings::Load(ScratchFolder());
    for (const std::string* address : {&s.remoteConfigAddress, &s.analyticsAddress})
        Require(address->empty() || ::ServiceSettings::IsWebAddress(*address), "address \"" + *address + "\" taken");
    Require(::ServiceSettings::IsWebAddress(s.sheetsAddress), "sheets address \"" + s.sheetsAddress + "\" taken");

    const nlohmann::json file = nlohmann::json::parse(input, nullptr, false);
    if (!file.is_object()) {
        Require(!s.problems.empty() || input.empty(), "a file that is not a JSON object gives no problem");
        return;
    }
    const std::pair<const char*, const std::string*> fields[] = {{"remoteConfigAddress", &s.remoteConfigAddress},
                                                                 {"analyticsAddress", &s.analyticsAddress},
                                                                 {"sheetsAddress", &s.sheetsAddress},
                                                                 {"sheetsApiKey", &s.sheetsApiKey}};
    for (const auto& [key, value] : fields) {
        if (!file.contains(key)) continue;
        const bool taken = file[key].is_string() && file[key].get<std::string>() == *value;
        Require(taken || !s.problems.empty(), std::string("'") + key + "' neither taken nor refused");
    }
}

}  // namespace fuzz
