#pragma once

#include <cctype>
#include <string>

// Turns a case's description into a name GoogleTest accepts.
inline std::string case_name(const char* description) {
    std::string name = description;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}
