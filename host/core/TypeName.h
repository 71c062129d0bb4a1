// A class's name as the compiler spells it, with or without its namespaces.
#pragma once

#include <string>
#include <string_view>

namespace host {

namespace detail {
template <class T>
constexpr std::string_view RawTypeName() {
    // Both GCC and clang spell the template argument inside __PRETTY_FUNCTION__ as "T = Name".
    std::string_view pretty = __PRETTY_FUNCTION__;
    const auto start = pretty.find("T = ") + 4;
    auto end = pretty.find_first_of(";]", start);
    return pretty.substr(start, end - start);
}
}  // namespace detail

// The class name with its namespaces, e.g. "host::Node".
template <class T>
std::string FullTypeName() {
    return std::string(detail::RawTypeName<T>());
}

// The class name alone, e.g. "Node": the key under which states, singletons and components are
// named.
template <class T>
std::string SimpleTypeName() {
    std::string_view full = detail::RawTypeName<T>();
    const auto colon = full.rfind("::");
    return std::string(colon == std::string_view::npos ? full : full.substr(colon + 2));
}

}  // namespace host
