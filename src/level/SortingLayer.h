// Names of the six draw-order layers; creatures and the player of level n draw on "layer<n>".
#pragma once

#include <string>
#include <vector>

namespace rv {

class SortingLayer {
public:
    // "layer1" to "layer6"; any other number is an error.
    static std::string Name(int number);
    // Name(1) up to Name(number - 1); empty for 1 or less.
    static std::vector<std::string> LowerThan(int number);

    static inline const std::string Layer1 = "layer1";
    static inline const std::string Layer2 = "layer2";
    static inline const std::string Layer3 = "layer3";
    static inline const std::string Layer4 = "layer4";
    static inline const std::string Layer5 = "layer5";
    static inline const std::string Layer6 = "layer6";
};

}  // namespace rv
