#pragma once

#include <cstddef>
#include <memory>
#include <vector>

// One mono convolver under test, zero latency, fed host blocks of `block`.
class BenchConvolver
{
public:
    virtual ~BenchConvolver() = default;
    virtual const char* name() const = 0;
    virtual void prepare(const std::vector<float>& ir, std::size_t block, std::size_t head, std::size_t tail) = 0;
    virtual void process(const float* input, float* output, std::size_t count) = 0;
    // Whether the work runs on threads of its own besides the calling one.
    virtual bool usesWorkerThreads() const { return false; }
};

std::unique_ptr<BenchConvolver> makeOurConvolver();
std::unique_ptr<BenchConvolver> makeZitaConvolver();
std::unique_ptr<BenchConvolver> makeJuceConvolution();
