#include "ScriptedRandom.h"

#include <QtGlobal>

TScriptedRandom::TScriptedRandom(std::uint32_t seed)
    : TRandomSource(seed)
{
}

void TScriptedRandom::Script(const QList<int> &draws)
{
    m_script = draws;
}

int TScriptedRandom::Random(int range)
{
    if (range < 1 || m_script.isEmpty())
        return TRandomSource::Random(range);
    const int scripted = m_script.takeFirst();
    Q_ASSERT_X(scripted >= 0 && scripted < range, "TScriptedRandom::Random", "scripted draw out of range");
    // Release builds drop the assertion; say so loudly, since the test's script is wrong.
    if (scripted < 0 || scripted >= range)
        qWarning("TScriptedRandom: scripted draw %d is outside 0..%d; clamped", scripted, range - 1);
    return qBound(0, scripted, range - 1);
}
