#include "engine/TangloDsp.h"
#include "processor/StateChunk.h"
#include "processor/TangloProcessor.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <utility>

// Times one setStateInformation on a fresh instance, as a host does when it
// opens a project: for the product's own chunk, for the fuzz target's kept
// inputs that once made the reader slow or hang, and for generated chunks that
// stretch one part of the product's text each, up to about 1 MB. Only the call
// itself is timed; making and dropping the instance is not.
namespace
{
using Clock = std::chrono::steady_clock;

constexpr double bytesPerMB = 1'000'000.0;
constexpr std::size_t fillerBytes = 1'000'000;
// A fixed count: the fresh instance each call needs costs far more than
// reading most chunks, so letting the library pick the count would take
// minutes per case.
constexpr benchmark::IterationCount callsPerCase = 200;

std::unique_ptr<QVA::TangloProcessor> freshProcessor()
{
    auto processor = std::make_unique<QVA::TangloProcessor>();
    QVA::assembleProcessor(*processor, std::make_unique<QVA::TangloDsp>(processor.get()));
    return processor;
}

void readChunk(benchmark::State& state, const juce::MemoryBlock& chunk, const char* outcome)
{
    const auto size = static_cast<int>(chunk.getSize());
    for (auto _ : state)
    {
        auto processor = freshProcessor();
        const auto start = Clock::now();
        processor->setStateInformation(chunk.getData(), size);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        processor.reset();
        // Attribute and tag names stay in a pool shared by the process while
        // anything holds them; emptying it makes every call pay for adding
        // them, as the first load into a host does.
        juce::StringPool::getGlobalPool().garbageCollect();
    }
    const auto bytes = static_cast<double>(state.iterations()) * static_cast<double>(chunk.getSize());
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
    state.SetLabel(outcome);
    // Seconds per MB, printed with its prefix (ms, us).
    state.counters["per_MB"] = benchmark::Counter(bytes / bytesPerMB,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The label tells whether the chunk is read as a state or refused.
void addCase(const std::string& name, const juce::MemoryBlock& chunk)
{
    const bool read = QVA::readStateChunk(chunk.getData(), static_cast<int>(chunk.getSize())) != nullptr;
    benchmark::RegisterBenchmark(name.c_str(), readChunk, chunk, read ? "read" : "refused")
        ->UseManualTime()
        ->Iterations(callsPerCase)
        ->Unit(benchmark::kMicrosecond);
}

// A chunk around a text, laid out as the product writes one: magic, length,
// text, zero byte.
juce::MemoryBlock chunkOf(const std::string& text)
{
    juce::MemoryOutputStream out;
    out.writeInt(0x21324356);
    out.writeInt(static_cast<int>(text.size()));
    out.write(text.data(), text.size());
    out.writeByte(0);
    return out.getMemoryBlock();
}

// The product's text with extra text put in its root tag's attributes or
// before the root's end tag, so that the chunk still reads as a state.
struct ProductText
{
    std::string text;

    explicit ProductText(const juce::MemoryBlock& chunk)
        : text(static_cast<const char*>(chunk.getData()) + 8, chunk.getSize() - 9)
    {
    }

    juce::MemoryBlock withRootAttributes(const std::string& attributes) const
    {
        auto copy = text;
        copy.insert(copy.find("<OK") + 3, attributes);
        return chunkOf(copy);
    }

    juce::MemoryBlock withContent(const std::string& content) const
    {
        auto copy = text;
        copy.insert(copy.rfind("</OK>"), content);
        return chunkOf(copy);
    }
};

std::string repeated(const std::string& piece, std::size_t count)
{
    std::string text;
    text.reserve(piece.size() * count);
    for (std::size_t i = 0; i < count; ++i)
        text += piece;
    return text;
}

// Distinct attribute names padded to a given length, each with value "1".
std::string attributes(std::size_t count, std::size_t nameLength)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
    {
        const auto number = std::to_string(i);
        text += " a";
        text.append(nameLength - std::min(nameLength, number.size() + 1), '_');
        text += number;
        text += "=\"1\"";
    }
    return text;
}

void registerCases()
{
    juce::MemoryBlock product;
    freshProcessor()->getStateInformation(product);
    addCase("product", product);

    auto regressions =
        juce::File(TANGLO_STATE_CHUNK_REGRESSIONS).findChildFiles(juce::File::findFiles, false, "*.chunk");
    regressions.sort();
    for (const auto& file : regressions)
    {
        if (!file.getFileName().startsWith("slow-") && !file.getFileName().contains("hang-"))
            continue;
        juce::MemoryBlock chunk;
        file.loadFileAsData(chunk);
        addCase("regression/" + file.getFileNameWithoutExtension().toStdString(), chunk);
    }

    // Each shape at a tenth of its size and at full size: a reader that is
    // linear in the size shows the same time per MB at both.
    const ProductText base(product);
    const std::pair<const char*, std::size_t> scales[] { { "100kB", 10 }, { "1MB", 1 } };
    for (const auto& [size, divisor] : scales)
    {
        const auto name = [size](const std::string& shape) { return "generated/" + shape + "/" + size; };
        const std::string filler(fillerBytes / divisor, 'x');
        addCase(name("comment"), base.withContent("<!--" + filler + "-->"));
        addCase(name("attribute_value"), base.withRootAttributes(" note=\"" + filler + "\""));
        addCase(name("text"), base.withContent(filler));
        addCase(name("amp_references_in_text"), base.withContent(repeated("&amp;", 200'000 / divisor)));
        // As many attributes as a state may hold, with long names sharing a
        // long prefix, and far more than that, which is refused.
        addCase(name("attributes_4000"), base.withRootAttributes(attributes(4000, 244 / divisor)));
        addCase(name("attributes_refused"), base.withRootAttributes(attributes(100'000 / divisor, 5)));
    }

    // As many elements as a state may hold, side by side and nested: the
    // chunk stays small, so its time per MB shows the cost of each element.
    for (const std::size_t count : { 100, 1000 })
    {
        const auto name = [count](const std::string& shape)
        { return "generated/" + shape + "/" + std::to_string(count); };
        addCase(name("elements_side_by_side"), base.withContent(repeated("<e/>", count)));
        addCase(name("elements_nested"), base.withContent(repeated("<e>", count) + repeated("</e>", count)));
    }
}
} // namespace

int main(int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juceRuntime;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    registerCases();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
