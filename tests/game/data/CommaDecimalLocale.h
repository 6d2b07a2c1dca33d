#pragma once
// Test helper: while alive, the process runs under a locale whose decimal separator is ','. A German
// locale is used when one is installed (it switches the C library too); otherwise the C++ global locale
// gets a ',' number punctuation, which still trips any stream-based formatting.
#include <clocale>
#include <locale>
#include <stdexcept>
#include <string>

class CommaDecimalLocale {
public:
    CommaDecimalLocale() : previous_(std::locale()) {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8"}) {
            try {
                std::locale::global(std::locale(name));
                named_ = name;
                return;
            } catch (const std::runtime_error&) {
            }
        }
        std::locale::global(std::locale(std::locale::classic(), new Comma));
    }
    ~CommaDecimalLocale() {
        std::locale::global(previous_);
        std::setlocale(LC_ALL, "C");
    }
    CommaDecimalLocale(const CommaDecimalLocale&) = delete;
    CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

    // Name of the installed locale in use, or empty when only the C++ punctuation was swapped.
    const std::string& name() const { return named_; }

private:
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    std::locale previous_;
    std::string named_;
};
