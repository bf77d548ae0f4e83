#include "card/Random.h"

#include <chrono>

TRandomSource::TRandomSource()
{
    Randomize();
}

TRandomSource::TRandomSource(std::uint32_t seed)
    : m_engine(seed)
    , m_seeded(true)
{
}

TRandomSource::~TRandomSource() = default;

void TRandomSource::Randomize()
{
    if (m_seeded)
        return;
    // Several cards are created within the same millisecond at start-up, so use the finest
    // clock there is; the seed only has to differ between runs.
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    const auto wide = static_cast<unsigned long long>(ticks);
    std::seed_seq seed{static_cast<std::uint32_t>(wide), static_cast<std::uint32_t>(wide >> 32)};
    m_engine.seed(seed);
}

int TRandomSource::Random(int range)
{
    // A range below 1 has no value to give; 0 is the only answer that every caller can use.
    if (range < 1)
        return 0;
    std::uniform_int_distribution<int> distribution(0, range - 1);
    return distribution(m_engine);
}
