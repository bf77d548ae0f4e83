#include "card/Random.h"

#include <QDebug>
#include <QtGlobal>

#include <chrono>
#include <random>

namespace {

// One generator for the whole program; cards and dealing share it so that a test which
// pins or scripts it controls every draw.
struct GeneratorState
{
    std::mt19937 engine{5489u};
    bool pinned = false;
    QList<int> script;
};

GeneratorState &State()
{
    static GeneratorState state;
    return state;
}

} // namespace

void TRandom::Randomize()
{
    GeneratorState &state = State();
    if (state.pinned)
        return;
    // Several cards are created within the same millisecond at start-up, so use the finest
    // clock there is; the seed only has to differ between runs.
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    const auto wide = static_cast<unsigned long long>(ticks);
    std::seed_seq seed{static_cast<std::uint32_t>(wide), static_cast<std::uint32_t>(wide >> 32)};
    state.engine.seed(seed);
}

int TRandom::Random(int range)
{
    // A range below 1 has no value to give; 0 is the only answer that every caller can use.
    if (range < 1)
        return 0;
    GeneratorState &state = State();
    if (!state.script.isEmpty()) {
        const int scripted = state.script.takeFirst();
        Q_ASSERT_X(scripted >= 0 && scripted < range, "TRandom::Random", "scripted draw out of range");
        // Release builds drop the assertion; say so loudly, since the test's script is wrong.
        if (scripted < 0 || scripted >= range)
            qWarning("TRandom: scripted draw %d is outside 0..%d; clamped", scripted, range - 1);
        return qBound(0, scripted, range - 1);
    }
    std::uniform_int_distribution<int> distribution(0, range - 1);
    return distribution(state.engine);
}

void TRandom::Pin(std::uint32_t seed)
{
    GeneratorState &state = State();
    state.pinned = true;
    state.engine.seed(seed);
}

void TRandom::Script(const QList<int> &draws)
{
    State().script = draws;
}

void TRandom::Unpin()
{
    GeneratorState &state = State();
    state.pinned = false;
    state.script.clear();
}
