// content/data/looks.json: the palette, the customers' colours and every level look. Looks that read hold
// colours of channels 0 to 1, finite lights of intensity 0 or more, and fog that ends beyond its start.
#include <cmath>
#include <string>

#include "content/common/ContentFile.h"
#include "content/look/LookData.h"
#include "fuzz/ContentChecks.h"
#include "fuzz/ContentCopy.h"
#include "fuzz/FuzzTarget.h"

namespace fuzz {

void LooksFile(std::string_view input) {
    ReadAsContent("data/looks.json", input, [] {
        const content::LookData d = content::ReadLookData(content::ContentFile::Load("data/looks.json"));
        for (const auto& [name, c] : d.palette) RequireColour(c, "palette." + name);
        for (const auto* list : {&d.customerShirts, &d.customerTrousers, &d.customerSkins}) {
            Require(!list->empty(), "an empty list of customer colours");
            for (const engine::Color& c : *list) RequireColour(c, "customers");
        }
        for (const auto& [theme, l] : d.looks) {
            for (const auto& [name, c] : l.colors) RequireColour(c, theme + ".colors." + name);
            RequireColour(l.sunColor, theme + ".sun");
            RequireColour(l.ambientColor, theme + ".ambient");
            RequireColour(l.sky, theme + ".sky");
            Require(std::isfinite(l.sunIntensity) && l.sunIntensity >= 0, theme + ": sun intensity");
            Require(std::isfinite(l.ambientIntensity) && l.ambientIntensity >= 0, theme + ": ambient intensity");
            Require(Finite(l.sunAngles), theme + ": sun angles not finite");
            if (l.fog) {
                RequireColour(l.fogColor, theme + ".fog");
                Require(std::isfinite(l.fogStart) && std::isfinite(l.fogEnd) && l.fogEnd > l.fogStart, theme + ": fog range");
            }
        }
    });
}

}  // namespace fuzz
