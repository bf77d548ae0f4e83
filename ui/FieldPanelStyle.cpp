#include "ui/FieldPanelStyle.h"

#include <QPainter>
#include <QStyleOptionFrame>

#include <cmath>

size_t qHash(const TFieldPanelStyle::TKey &key, size_t seed) noexcept
{
    return qHashMulti(seed, key.size.width(), key.size.height(), key.ratio, key.palette, key.colourGroup, key.state,
                      key.lineWidth, key.midLineWidth, key.features, key.shape, key.direction);
}

TFieldPanelStyle::TFieldPanelStyle(QObject *owner)
{
    setParent(owner);
}

void TFieldPanelStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                     const QWidget *widget) const
{
    const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
    const qreal ratio = painter && painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QTransform transform = painter ? painter->transform() : QTransform();
    const bool copyable = element == PE_PanelLineEdit && frame && !frame->rect.isEmpty()
        && transform.type() <= QTransform::TxTranslate && transform.dx() == std::floor(transform.dx())
        && transform.dy() == std::floor(transform.dy()) && ratio == std::floor(ratio) && ratio >= 1
        && painter->opacity() == 1.0 && painter->compositionMode() == QPainter::CompositionMode_SourceOver;
    if (!copyable) {
        if (element == PE_PanelLineEdit)
            ++m_styleDraws;
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }

    const TKey key{frame->rect.size(),
                   int(ratio),
                   frame->palette.cacheKey(),
                   int(frame->palette.currentColorGroup()),
                   uint(frame->state),
                   frame->lineWidth,
                   frame->midLineWidth,
                   uint(frame->features),
                   int(frame->frameShape),
                   int(frame->direction)};
    auto kept = m_kept.constFind(key);
    if (kept == m_kept.constEnd()) {
        ++m_styleDraws;
        if (m_kept.size() >= MostKept)
            m_kept.clear();
        QPixmap panel(frame->rect.size() * ratio);
        panel.setDevicePixelRatio(ratio);
        panel.fill(Qt::transparent);
        QPainter drawing(&panel);
        drawing.setRenderHints(painter->renderHints());
        QStyleOptionFrame placed = *frame;
        placed.rect.moveTopLeft(QPoint(0, 0));
        QProxyStyle::drawPrimitive(element, &placed, &drawing, widget);
        drawing.end();
        kept = m_kept.insert(key, panel);
    }
    painter->drawPixmap(frame->rect.topLeft(), *kept);
}
