#pragma once

#include "CardFrame.h"

#include <QImage>
#include <QString>

class QPainter;
class QRectF;

// Draws the twelve card backs. Each design fills the same inner field inside a white margin,
// and each is drawn so that it reads at 71 x 96: large shapes, strong contrast.
class TBackPainter
{
public:
    // `name` is the picture name: "STD1", "FISHES2", "HAND" ...
    QImage Paint(const QString &name, const CardFrame::Density &d = CardFrame::Normal()) const;

private:
    void Lattice(QPainter &p, const QRectF &field) const;
    void Diamonds(QPainter &p, const QRectF &field) const;
    void FishScene(QPainter &p, const QRectF &field) const;
    void FishTiles(QPainter &p, const QRectF &field) const;
    void Beach(QPainter &p, const QRectF &field) const;
    void AutumnLeaves(QPainter &p, const QRectF &field) const;
    void Branch(QPainter &p, const QRectF &field) const;
    void Robot(QPainter &p, const QRectF &field) const;
    void Roses(QPainter &p, const QRectF &field) const;
    void Shell(QPainter &p, const QRectF &field) const;
    void Castle(QPainter &p, const QRectF &field) const;
    void Hand(QPainter &p, const QRectF &field) const;
};
