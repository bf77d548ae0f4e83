#pragma once

#include <QLocale>
#include <QString>
#include <cstdint>

// The share of right answers as shown on the scoreboard, e.g. "66.67%".
namespace AccuracyText {

QString Format(std::int32_t correct, std::int32_t incorrect, const QLocale &locale = QLocale());

} // namespace AccuracyText
