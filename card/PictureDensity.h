#pragma once

#include <QString>

// The program carries its pictures drawn for three screen densities: the design's pictures
// for ordinary screens and pictures drawn again for 1.5 and 2 device pixels to the logical
// pixel. A screen of another density gets the nearest denser set (the largest above 2), and
// one below 1.25 the ordinary set, so a picture is never shown at less than its drawn
// sharpness and is scaled down, if at all, by no more than a step.
namespace PictureDensity {

// 1.0, 1.5 or 2.0 for a device pixel ratio.
qreal For(qreal devicePixelRatio);

// How the density's pictures are named: "" for 1.0, "@1.5x" and "@2x" for the others.
QString Suffix(qreal density);

} // namespace PictureDensity
