#pragma once

// A value moved toward a target by a fixed step: it reaches the target
// exactly and never passes it, from either side.
template <typename T>
inline T step_toward(T value, T target, T step)
{
    if (value < target) return value + step < target ? static_cast<T>(value + step) : target;
    if (value > target) return value - step > target ? static_cast<T>(value - step) : target;
    return value;
}
