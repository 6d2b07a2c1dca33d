#pragma once
// Numbers as action argument words: written so that reading them back gives the same value, read
// strictly (the whole word, finite).
#include <optional>
#include <string>

namespace ActionWords {

std::string Number(float value);
std::optional<float> ParseNumber(const std::string& word);
std::optional<int> ParseInt(const std::string& word);

}  // namespace ActionWords
