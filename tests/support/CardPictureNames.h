#pragma once

#include <QStringList>

// Every picture name a card can ask for, written out here rather than taken from the card:
// the 52 faces (suit letter and value) and the 12 backs.
QStringList AllCardPictureNames();
