#pragma once
// Test helper: while alive, the process runs under a locale whose decimal separator is ','. A German locale
// is used when one is installed (switching the C library as well); otherwise only the C++ global locale
// gets a ',' number punctuation, which still trips stream-based formatting.
#include <clocale>
#include <locale>
#include <stdexcept>
#include <string>

class DecimalCommaLocale {
public:
    DecimalCommaLocale() : previous_(std::locale()) {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"}) {
            try {
                std::locale::global(std::locale(name));
                installed_ = name;
                return;
            } catch (const std::runtime_error&) {
            }
        }
        std::locale::global(std::locale(std::locale::classic(), new Comma));
    }
    ~DecimalCommaLocale() {
        std::locale::global(previous_);
        std::setlocale(LC_ALL, "C");
    }
    DecimalCommaLocale(const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

    // Name of the installed German locale in use, or empty when only the C++ punctuation was swapped.
    const std::string& installed() const { return installed_; }

private:
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    std::locale previous_;
    std::string installed_;
};
