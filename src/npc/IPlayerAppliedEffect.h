// A timed change of speed, size step or invulnerability on the player or a creature.
#pragma once

#include <memory>
#include <string>

namespace rv {

class IPlayerAppliedEffect {
public:
    virtual ~IPlayerAppliedEffect() = default;

    // Advances the effect's clock; a negative value turns it back.
    virtual void Update(float deltaTime) = 0;
    virtual bool IsActive() const = 0;
    // Percent; 0 for none.
    virtual float SpeedChange() const = 0;
    virtual int SizeChange() const = 0;
    virtual bool HasInvulnerability() const = 0;
    virtual const std::string& Tag() const = 0;
    // A muted effect shows no shield icon.
    virtual bool Muted() const = 0;
    virtual std::unique_ptr<IPlayerAppliedEffect> Clone() const = 0;

    // Equal: the same concrete class and the same tag.
    bool SameAs(const IPlayerAppliedEffect& other) const;
};

}  // namespace rv
