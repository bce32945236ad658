// What the music player needs of the level in the active scene: whether its run has begun.
// The level implements it; presentation pieces sit below the level run.
#pragma once

namespace rv {

class MusicLevel {
public:
    virtual ~MusicLevel() = default;
    virtual bool IsReady() const = 0;
};

}  // namespace rv
