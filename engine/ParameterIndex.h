#pragma once

namespace QVA
{
namespace parameterIndices
{
// The product's parameters by host index. The engine, the presets, the editor
// and the tests all address parameters by these numbers.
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
} // namespace parameterIndices

// The enumerators sit in a namespace of their own and are written
// ParameterIndex::mix: the engine's smoothed values use some of the same
// names for other numbers (its mix is 12), and inside the engine a bare name
// means the smoothed value. The enum stays unscoped, so that an index passes
// as the int the host, the processor and the engine take.
using parameterIndices::ParameterIndex;
} // namespace QVA
