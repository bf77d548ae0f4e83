#pragma once

#include <QString>

// The five lessons: which hands each one deals, and the introduction shown when it is chosen.
namespace Lessons {

QString Introduction(int lesson);   // 1..5

// Whether the lesson admits a hand of these raw card values (1 Ace .. 13 King), the Ace
// first as the deal puts it. Naturals are the deal's own filter, not the lesson's: Lesson 3
// admits A,10 to A,K. Lesson 0 (none on) admits every hand.
bool LessonAdmits(int lesson, int first, int second);

} // namespace Lessons
