#pragma once
// A test parameter's name made from the text it is about, as test output and ctest show it:
// "ctrl+f7" -> "ctrl_plus_f7", " 5" -> "blank_5", "" -> "empty". Names may hold letters,
// digits and underscores only; a hex prefix is split ("0_x1F") so that no name reads as an
// address in a test listing.

#include <cctype>
#include <string>
#include <string_view>

inline std::string paramName(std::string_view text) {
    std::string name;
    const auto word = [&name](const char* w) {
        if (!name.empty() && name.back() != '_') name += '_';
        name += w;
        name += '_';
    };
    for (const char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            if ((c == 'x' || c == 'X') && !name.empty() && name.back() == '0') name += '_';
            name += c;
            continue;
        }
        switch (c) {
            case '+':
                word("plus");
                break;
            case '-':
                word("minus");
                break;
            case '^':
                word("caret");
                break;
            case '$':
                word("dollar");
                break;
            case '=':
                word("equals");
                break;
            case '.':
                word("dot");
                break;
            case ' ':
                word("blank");
                break;
            case '\t':
                word("tab");
                break;
            default:
                word("sign");
                break;
        }
    }
    while (!name.empty() && name.back() == '_') name.pop_back();
    return name.empty() ? "empty" : name;
}
