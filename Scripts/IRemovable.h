#pragma once

namespace wr {

/// A board piece that the remove booster can take off the board (the snakes).
class IRemovable {
public:
    virtual ~IRemovable() = default;
    /// Whether Remove would take the piece now; ask first.
    virtual bool CanRemove() const = 0;
    virtual void Remove() = 0;
};

}  // namespace wr
