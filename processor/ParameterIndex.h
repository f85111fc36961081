#pragma once

namespace QVA
{
// The product's parameters by host index. The engine, the presets and the
// editor all address parameters by these numbers.
enum ParameterIndex : int
{
    power = 0,
    inputA,
    inputB,
    outputA,
    outputB,
    mode,
    spring,
    bassCut,
    preDelay,
    springSize,
    decay,
    low,
    mid,
    high,
    mix,
    link,
    dryMute,
    numProductParameters
};
} // namespace QVA
