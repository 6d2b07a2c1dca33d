#pragma once
// The content readers' fuzz set-up: a copy of the shipped data files in the scratch folder, made once,
// which the readers read instead of the shipped ones; each input replaces one file of the copy and is read
// through the same reader the game starts with. A reader either succeeds or fails with a ContentError that
// names the file; any other exception is a finding (Check reports it).
#include <functional>
#include <string>
#include <string_view>

namespace fuzz {

// Writes `input` as the copy's `relativePath` ("data/economy.json") and runs `read`. True when it read,
// false when it failed as a content error naming that file; a content error naming no file breaks the
// property.
bool ReadAsContent(const std::string& relativePath, std::string_view input, const std::function<void()>& read);

}  // namespace fuzz
