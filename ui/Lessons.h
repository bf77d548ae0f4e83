#pragma once

#include <QString>

// The introduction shown when a lesson is chosen.
class TLessons {
public:
    static QString Introduction(int lesson);   // 1..5
};
