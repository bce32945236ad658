// Told when a snapping strip's arrow button changed its page.
#pragma once

namespace rv {

class IScrollSnapDelegate {
public:
    virtual ~IScrollSnapDelegate() = default;
    virtual void OnGoPrev(int currentPage) = 0;
    virtual void OnGoNext(int currentPage) = 0;
};

}  // namespace rv
