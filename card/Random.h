#pragma once

#include <cstdint>
#include <random>

// Where the cards and the dealing draw their random numbers from. The main window owns one
// and hands it to everything that draws for it, so one source decides a whole deal; a test
// builds the window with a source of known sequence instead.
class TRandomSource
{
public:
    // Seeded from the clock; Randomize() re-seeds it.
    TRandomSource();
    // A fixed sequence for `seed`; Randomize() leaves it as it is.
    explicit TRandomSource(std::uint32_t seed);
    virtual ~TRandomSource();

    TRandomSource(const TRandomSource &) = delete;
    TRandomSource &operator=(const TRandomSource &) = delete;

    // Re-seeds from the clock, unless the source was made with a seed.
    void Randomize();
    // A uniform integer 0 .. range-1 (range >= 1).
    virtual int Random(int range);

private:
    std::mt19937 m_engine{5489u};
    bool m_seeded = false;
};
