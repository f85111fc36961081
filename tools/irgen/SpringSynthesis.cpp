#include "tools/irgen/SpringSynthesis.h"

#include "tools/irgen/CounterRandom.h"
#include "tools/irgen/SpringDispersion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace QVA::irgen
{

namespace
{

constexpr double twoPi = 2.0 * std::numbers::pi;

// Nothing is synthesised above this frequency; the drive tapers to zero
// between the two.
constexpr double bandTaperStartHz = 9500.0;
constexpr double bandEdgeHz = 11000.0;
// The low branch tapers off before its group delay diverges at fc.
constexpr double lowBranchTaperStart = 0.90;
constexpr double lowBranchTaperEnd = 0.985;
// Terms below this magnitude (-120 dB of a full-scale first arrival) end a
// bin's echo series.
constexpr double negligibleMagnitude = 1e-6;
// Time kept free before the end of the circular grid for each echo's own
// spread beyond its group delay (filters, in-loop high-pass).
constexpr double echoSpreadSeconds = 0.05;

enum Branch
{
    lowBranchIndex = 0,
    highBranchIndex = 1
};

// Half-cosine from 1 at `start` to 0 at `end`.
double taper(double f, double start, double end)
{
    if (f <= start)
        return 1.0;
    if (f >= end)
        return 0.0;
    return 0.5 * (1.0 + std::cos(std::numbers::pi * (f - start) / (end - start)));
}

Complex highPass1(double f, double corner)
{
    const Complex s { 0.0, f / corner };
    return divide(s, Complex { 1.0, 0.0 } + s);
}

Complex lowPass1(double f, double corner)
{
    const Complex s { 0.0, f / corner };
    return divide(Complex { 1.0, 0.0 }, Complex { 1.0, 0.0 } + s);
}

// Second-order Butterworth high-pass: s² / (s² + √2·s + 1).
Complex highPass2(double f, double corner)
{
    const double w = f / corner;
    const Complex numerator { -w * w, 0.0 };
    const Complex denominator { 1.0 - w * w, std::numbers::sqrt2 * w };
    return divide(numerator, denominator);
}

// Second-order Butterworth low-pass: 1 / (s² + √2·s + 1).
Complex lowPass2(double f, double corner)
{
    const double w = f / corner;
    return divide(Complex { 1.0, 0.0 }, Complex { 1.0 - w * w, std::numbers::sqrt2 * w });
}

// Everything about one branch of one spring at one frequency.
struct BranchPoint
{
    Complex first;     // weighted, shaped first arrival
    Complex roundTrip; // factor per further round trip
    double delay;      // one-pass group delay, seconds
    int lastTrip;      // highest echo index kept; -1: the branch is silent here
};

class SpringModel
{
public:
    SpringModel(const SpringType& type, const Spring& spring, double bufferSeconds, double onsetSeconds)
        : type(type), spring(spring), halfTrip(0.5 * spring.roundTripSeconds),
          q(twoPi * spring.transitionHz * halfTrip / lowBranchPeak), decayPerSecond(std::log(1000.0) / type.t60Seconds),
          highLevel(std::pow(10.0, type.highChirpDb / 20.0)),
          latestArrival(bufferSeconds + onsetSeconds - echoSpreadSeconds)
    {
    }

    BranchPoint at(int branch, double f) const
    {
        BranchPoint point { {}, {}, 0.0, -1 };
        if (f <= 0.0 || f >= bandEdgeHz)
            return point;
        const double fc = spring.transitionHz;
        const double target = lowBranchPeak * f / fc;
        double phase = 0.0;
        double shaping = 0.0;
        Complex branchFilter { 1.0, 0.0 };
        if (branch == lowBranchIndex)
        {
            if (f >= lowBranchTaperEnd * fc)
                return point;
            const double x = solveLowBranch(target);
            const double mu = type.dispersionScale;
            phase = mu * q * x + (1.0 - mu) * twoPi * f * halfTrip;
            point.delay = halfTrip * (mu / lowBranchSlope(x) + 1.0 - mu);
            shaping = taper(f, lowBranchTaperStart * fc, lowBranchTaperEnd * fc);
        }
        else
        {
            const double x = solveHighBranch(target);
            phase = q * (x - 1.0);
            point.delay = halfTrip / highBranchSlope(x);
            shaping = highLevel;
            // Fourth order, so that the branch's undispersed part below fc
            // (all arriving at once, ahead of the low branch) stays weak and
            // the response starts softly.
            branchFilter = highPass2(f, 0.8 * fc) * highPass2(f, 0.8 * fc);
        }
        shaping *= spring.weight * taper(f, bandTaperStartHz, bandEdgeHz);

        // Losses grow steeply with frequency, and faster still on the upper
        // branch, so the highs die early and the tail darkens as it decays.
        const double ratio = f / type.dampingHz;
        const double branchLoss = branch == highBranchIndex ? type.highLossFactor : 1.0;
        const double sigma = decayPerSecond * (1.0 + ratio * ratio) * branchLoss;
        const Complex pass = unitPhasor(-phase) * std::exp(-sigma * point.delay);
        const Complex drive = highPass2(f, type.inputHighPassHz) * lowPass1(f, type.tiltLowPassHz)
                              * lowPass2(f, type.pickupLowPassHz) * branchFilter;
        point.first = drive * pass * shaping;
        point.roundTrip = pass * pass * highPass1(f, type.loopHighPassHz) * -1.0;

        const double firstMagnitude = abs(point.first);
        if (firstMagnitude < negligibleMagnitude || point.delay > latestArrival)
            return point;
        const double tripMagnitude = abs(point.roundTrip);
        int lastTrip = static_cast<int>((latestArrival - point.delay) / (2.0 * point.delay));
        while (lastTrip > 0 && arrival(point.delay, lastTrip) > latestArrival)
            --lastTrip;
        if (tripMagnitude < 1.0)
        {
            const double audibleTrips = std::log(negligibleMagnitude / firstMagnitude) / std::log(tripMagnitude);
            lastTrip = std::min(lastTrip, static_cast<int>(audibleTrips));
        }
        point.lastTrip = lastTrip;
        return point;
    }

    double preEchoLead() const { return type.preEchoFraction * spring.roundTripSeconds; }

private:
    // Latest likely arrival of echo k, allowing for the random walk of the
    // diffusion's group delay.
    double arrival(double delay, int k) const
    {
        return (2.0 * k + 1.0) * delay + 4.0 * type.diffusionSeconds * std::sqrt(static_cast<double>(k));
    }

    const SpringType& type;
    const Spring& spring;
    double halfTrip; // T0
    double q;
    double decayPerSecond;
    double highLevel;
    double latestArrival;
};

// The random group-delay fields of one branch's trips: piecewise linear in
// frequency with knots every knotHz, an independent field per round trip
// (k >= 1), accumulating from trip to trip so the blur grows with every
// trip. The direct pass and the first crisp trips get none, so the first
// drips stay sharp. Each echo also gets a random broadband gain of its own
// (one value for all frequencies, so it cannot smear the echo in time) that
// keeps the mean energy and breaks the echo train's regular decay.
class DiffusionFields
{
public:
    DiffusionFields(const SpringType& type, int typeIndex, int springIndex, int branch, int trips)
        : spread(type.diffusionSeconds), crispTrips(type.crispTrips), prefix(static_cast<std::size_t>(trips) + 1, 0.0),
          keys(static_cast<std::size_t>(trips) + 1), gains(static_cast<std::size_t>(trips) + 1, 1.0)
    {
        for (int k = 1; k <= trips; ++k)
        {
            const auto typeField = static_cast<std::uint64_t>(typeIndex);
            const auto springField = static_cast<std::uint64_t>(springIndex);
            const auto branchField = static_cast<std::uint64_t>(branch);
            const auto tripField = static_cast<std::uint64_t>(k);
            keys[static_cast<std::size_t>(k)] = streamKey({ typeField, springField, branchField, tripField });
            // Log-normal, scaled so that its mean square is 1.
            const double gainSpread = type.gainScatterDb * std::numbers::ln10 / 20.0;
            const auto gainKey = streamKey({ typeField, springField, branchField, tripField, gainStream });
            gains[static_cast<std::size_t>(k)] = std::exp(gainSpread * normalAt(gainKey, 0) - gainSpread * gainSpread);
        }
    }

    // Group delay of trip k at knot j, seconds.
    double knot(int k, int j) const
    {
        if (k <= crispTrips)
            return 0.0;
        return spread * normalAt(keys[static_cast<std::size_t>(k)], static_cast<std::uint64_t>(j));
    }
    // Broadband gain of echo k.
    double gain(int k) const { return gains[static_cast<std::size_t>(k)]; }
    // ∫₀^(j·knotHz) of trip k's field, for the knot j last advanced to.
    double integralAtKnot(int k) const { return prefix[static_cast<std::size_t>(k)]; }
    // Moves every trip's running integral from knot j to knot j + 1.
    void advance(int j, double knotHz)
    {
        for (std::size_t k = 1; k < prefix.size(); ++k)
        {
            const int trip = static_cast<int>(k);
            prefix[k] += 0.5 * knotHz * (knot(trip, j) + knot(trip, j + 1));
        }
    }

private:
    static constexpr std::uint64_t gainStream = 1;

    double spread;
    int crispTrips;
    std::vector<double> prefix;
    std::vector<std::uint64_t> keys;
    std::vector<double> gains;
};

struct BranchRun
{
    SpringModel* model;
    int branch;
    DiffusionFields fields;
};

} // namespace

std::vector<Complex> synthesiseSpectrum(const SpringType& type, int typeIndex, const SpectrumGrid& grid,
                                        double onsetSeconds)
{
    std::vector<Complex> spectrum(grid.binCount);
    const double bufferSeconds = 1.0 / grid.binHz;
    const double knotHz = type.diffusionKnotHz;
    const std::size_t bandBins = std::min(grid.binCount, static_cast<std::size_t>(std::ceil(bandEdgeHz / grid.binHz)));

    std::vector<SpringModel> models;
    models.reserve(type.springs.size());
    for (const auto& spring : type.springs)
        models.emplace_back(type, spring, bufferSeconds, onsetSeconds);

    // First pass: how many trips each branch needs anywhere in the band.
    std::vector<BranchRun> runs;
    for (std::size_t s = 0; s < models.size(); ++s)
    {
        for (int branch : { lowBranchIndex, highBranchIndex })
        {
            int trips = 0;
            for (std::size_t n = 1; n < bandBins; ++n)
                trips = std::max(trips, models[s].at(branch, static_cast<double>(n) * grid.binHz).lastTrip);
            runs.push_back(
                { &models[s], branch, DiffusionFields(type, typeIndex, static_cast<int>(s), branch, trips) });
        }
    }

    // Second pass, one knot interval at a time so that the per-bin state
    // stays in cache while every trip is added.
    std::vector<BranchPoint> points;
    std::vector<Complex> term, sum;
    const int knotCount = static_cast<int>(std::ceil(bandEdgeHz / knotHz));
    std::size_t first = 1;
    for (int j = 0; j < knotCount && first < bandBins; ++j)
    {
        const double knotStart = j * knotHz;
        std::size_t end = static_cast<std::size_t>(std::ceil((j + 1) * knotHz / grid.binHz));
        end = std::clamp(end, first, bandBins);
        const std::size_t count = end - first;

        for (auto& run : runs)
        {
            points.resize(count);
            int chunkTrips = -1;
            for (std::size_t i = 0; i < count; ++i)
            {
                points[i] = run.model->at(run.branch, static_cast<double>(first + i) * grid.binHz);
                chunkTrips = std::max(chunkTrips, points[i].lastTrip);
            }
            if (chunkTrips >= 0)
            {
                term.assign(count, Complex { 1.0, 0.0 });
                sum.assign(count, Complex {});
                const double u0 = static_cast<double>(first) * grid.binHz - knotStart;
                const double du = grid.binHz;
                for (int k = 1; k <= chunkTrips; ++k)
                {
                    // Phase -2π·I(u) with I quadratic in u inside the interval;
                    // stepped across the bins by a second-order recurrence.
                    const double v0 = run.fields.knot(k, j);
                    const double v1 = run.fields.knot(k, j + 1);
                    const double c = run.fields.integralAtKnot(k);
                    const double curve = (v1 - v0) / (2.0 * knotHz);
                    auto integral = [&](double u) { return c + v0 * u + curve * u * u; };
                    Complex z = unitPhasor(-twoPi * integral(u0));
                    Complex step = unitPhasor(-twoPi * (integral(u0 + du) - integral(u0)));
                    const Complex stepChange = unitPhasor(-twoPi * 2.0 * curve * du * du);
                    const double g = run.fields.gain(k);
                    for (std::size_t i = 0; i < count; ++i)
                    {
                        if (k <= points[i].lastTrip)
                        {
                            term[i] = term[i] * (points[i].roundTrip * z);
                            sum[i] = sum[i] + term[i] * g;
                        }
                        z = z * step;
                        step = step * stepChange;
                    }
                }
                const double lead = run.model->preEchoLead();
                for (std::size_t i = 0; i < count; ++i)
                {
                    if (points[i].lastTrip < 0)
                        continue;
                    Complex echoes = sum[i];
                    if (type.preEchoGain > 0.0)
                    {
                        const double f = static_cast<double>(first + i) * grid.binHz;
                        echoes = echoes * (Complex { 1.0, 0.0 } + unitPhasor(twoPi * f * lead) * type.preEchoGain);
                    }
                    spectrum[first + i] = spectrum[first + i] + points[i].first * (Complex { 1.0, 0.0 } + echoes);
                }
            }
            run.fields.advance(j, knotHz);
        }
        first = end;
    }

    for (std::size_t n = 1; n < bandBins; ++n)
        spectrum[n] = spectrum[n] * unitPhasor(twoPi * static_cast<double>(n) * grid.binHz * onsetSeconds);
    return spectrum;
}

} // namespace QVA::irgen
