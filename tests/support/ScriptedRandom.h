#pragma once

#include "card/Random.h"

#include <QList>

#include <cstdint>

// A random source for tests: the fixed sequence of `seed`, and the next draws scripted on
// demand so that a deal can be forced.
class TScriptedRandom : public TRandomSource
{
public:
    explicit TScriptedRandom(std::uint32_t seed);

    // The next draws return these, in order (replacing what is left of an earlier script),
    // then the seeded sequence goes on. A scripted value outside 0 .. range-1 is a fault in
    // the test: asserted, then clamped.
    void Script(const QList<int> &draws);

    int Random(int range) override;

private:
    QList<int> m_script;
};
