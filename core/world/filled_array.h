#pragma once

#include <array>
#include <cstddef>

// Lists that a fresh record starts with every entry at one value (hit-circle
// radii and part lists at -1, which end or empty them).
template <typename T, std::size_t N>
constexpr std::array<T, N> filled_array(T value)
{
    std::array<T, N> a{};
    for (T& v : a)
        v = value;
    return a;
}
