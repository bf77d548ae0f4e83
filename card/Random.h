#pragma once

#include <QList>
#include <cstdint>

// The program's one random generator. Cards re-seed it from the clock when they are created
// and draw from it when they deal themselves. Tests pin it to a seed, or script the next
// draws, so that a deal can be forced.
class TRandom
{
public:
    // Re-seeds from the clock; ignored while a test has pinned the generator.
    static void Randomize();
    // A uniform integer 0 .. range-1 (range >= 1). A scripted value is used first if any.
    static int Random(int range);

    // Test seam.
    static void Pin(std::uint32_t seed);          // fixed sequence; Randomize() does nothing until Unpin()
    // The next draws return these, in order, then the pinned or random sequence goes on.
    // A scripted value outside 0 .. range-1 is a fault in the test: asserted, then clamped.
    static void Script(const QList<int> &draws);
    static void Unpin();                          // back to clock seeding; drops any unused script
};
