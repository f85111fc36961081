/*
 * Copies the stored responses into the engine's bank, reordering them from storage order to type
 * order, and then computes the one size per type that is not stored.
 */
#include "engine/ImpulseResponseBank.h"

#include "engine/convolver/TwoStageFFTConvolver.h"
#include "resources/impulses/ImpulseBankLayout.h"

namespace QVA
{
void loadImpulseResponseBank(ImpulseResponseBank& bank, const ImpulseBankSource& source)
{
    for (auto& entry : bank)
        entry.clear();

    for (std::size_t slot = 0; slot < bankTypeOrder.size(); ++slot)
        for (std::int32_t size = 0; size < storedSizeCount; ++size)
        {
            // Slot 1, size 2 is array 1 * 6 + 2 = 8 in storage; slot 1 holds type 3, so it goes to
            // entry 3 * 7 + 2 = 23.
            const std::size_t storageIndex = slot * storedSizeCount + static_cast<std::size_t>(size);
            const float* samples = source.arrays[storageIndex];
            auto& entry = bank[static_cast<std::size_t>(bankTypeOrder[slot] * springSizeCount + size)];
            entry.assign(samples, samples + source.lengths[storageIndex]);
        }

    // Has to follow the copying above, since it reads size 3 of each type.
    for (std::int32_t type = 0; type < springTypeCount; ++type)
    {
        const auto& sizeOne = bank[static_cast<std::size_t>(type * springSizeCount + 3)];
        auto& sizeTwo = bank[static_cast<std::size_t>(type * springSizeCount + 6)];
        fftconvolver::TwoStageFFTConvolver stretcher;
        const float* stretched = stretcher.resampleImpulseResponse(sizeOne.data(), sizeOne.size(), 2.0);
        // Copied while the stretcher that produced the samples is still alive.
        sizeTwo.assign(stretched, stretched + 2 * sizeOne.size());
    }
}
} // namespace QVA
