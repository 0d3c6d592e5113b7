#pragma once
// Two-language texts: every operator-visible text exists in Korean and English and is chosen
// at the moment of display by the menu language.
#include <string>

#include "core/Enums.h"

namespace orvane {

struct BiText {
    const char* korean;
    const char* english;
    const char* In(MenuLanguage language) const {
        return language == MenuLanguage::Korean ? korean : english;
    }
};

inline const char* Tr(MenuLanguage language, const char* korean, const char* english) {
    return language == MenuLanguage::Korean ? korean : english;
}

// Title of the station's own message boxes (the program's name, as the framework gave it).
inline constexpr const char* kStationBoxTitle = "Orvane";

// The separator that ends every activity in the log: 122 '-'.
inline const std::string& LogSeparator() {
    static const std::string line(122, '-');
    return line;
}

// A control caption as a person reads it: "&Save" -> "Save", "Scanner, TOLVA && DIO" ->
// "Scanner, TOLVA & DIO".
std::string PlainCaption(const std::string& caption);

// printf-style formatting into a std::string (the station's texts are printf formats).
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace orvane
