#pragma once
#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

namespace rg {

// The unqualified name of a type ("GameManager"), for log texts and object names.
template <class T>
const std::string& TypeName() {
    static const std::string name = [] {
        int status = 0;
        char* demangled = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
        std::string full = (status == 0 && demangled) ? demangled : typeid(T).name();
        std::free(demangled);
        size_t template_at = full.find('<');
        size_t colon = full.rfind("::", template_at);
        return colon == std::string::npos ? full : full.substr(colon + 2);
    }();
    return name;
}

}  // namespace rg
