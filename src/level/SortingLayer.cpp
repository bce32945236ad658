/*
 * Builds layer names from numbers, with the range check kept in Name() so that LowerThan() shares
 * it.
 */
#include "level/SortingLayer.h"

#include <stdexcept>

namespace rv {

std::string SortingLayer::Name(int number) {
    if (number < 1 || number > 6)
        throw std::out_of_range("Unknown Sorting Layer number - " + std::to_string(number));
    return "layer" + std::to_string(number);
}

std::vector<std::string> SortingLayer::LowerThan(int number) {
    std::vector<std::string> names;
    // LowerThan(7) still lists all six; 8 throws at Name(7).
    for (int i = 1; i < number; ++i)
        names.push_back(Name(i));
    return names;
}

}  // namespace rv
