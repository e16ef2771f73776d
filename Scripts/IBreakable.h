#pragma once

namespace wr {

/// A board piece that the hammer booster can break (the blocks).
class IBreakable {
public:
    virtual ~IBreakable() = default;
    /// Whether Break would still do something; ask first.
    virtual bool CanBreak() const = 0;
    virtual void Break() = 0;
};

}  // namespace wr
