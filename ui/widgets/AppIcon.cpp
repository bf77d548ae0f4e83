#include "ui/widgets/AppIcon.h"

#include "card/PictureDensity.h"
#include "card/PictureLogging.h"

#include <QEvent>
#include <QGuiApplication>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <iterator>

namespace AppIcon {

namespace {

QString SizedPath(int side)
{
    return QStringLiteral(":/icons/tablewit-%1.png").arg(side);
}

// An icon of every drawn size that decodes a size only when it is asked for.
//
// QIcon::addFile() decodes each file as it is added, to check its size. This engine answers
// for the sizes without decoding, and hands each request to an ordinary icon that is given
// only the file the complete icon would choose for it: the smallest picture whose area
// reaches the requested one, else the largest. The choice among what that icon holds is then
// the same as among all the sizes, and so is every pixmap, in every mode.
class TDrawnSizesEngine : public QIconEngine
{
public:
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        if (IsDrawnSize(size, mode, state))
            return QPixmap::fromImage(QImage(SizedPath(size.width())));
        return Holding(size).pixmap(size, 1.0, mode, state);
    }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        if (scale == 1.0 && IsDrawnSize(size, mode, state))
            return QPixmap::fromImage(QImage(SizedPath(size.width())));
        // `size` is in device pixels already; the icon multiplies it by `scale` again.
        return Holding(size).pixmap((QSizeF(size) / scale).toSize(), scale, mode, state);
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        Holding((QSizeF(rect.size()) * ratio).toSize()).paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        QSize actual(Choice(size), Choice(size));
        if (actual.width() > size.width() || actual.height() > size.height())
            actual.scale(size, Qt::KeepAspectRatio);
        return actual;
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        QList<QSize> sizes;
        if (mode == QIcon::Normal && state == QIcon::Off) {
            for (const int side : Sizes)
                sizes << QSize(side, side);
        }
        return sizes;
    }

    QString key() const override { return QStringLiteral("TDrawnSizesEngine"); }
    QIconEngine *clone() const override { return new TDrawnSizesEngine(*this); }

private:
    // A drawn size asked for as it is, as the window system asks for each size when a window
    // is given the icon: the file itself is that pixmap, decoded for the call and kept by no
    // one. (An ordinary icon keeps every pixmap it gives, and Qt's pixmap cache with it, for
    // as long as the program runs, for what the window system takes once a window; so would
    // QPixmap's own loading from a file, hence the image in between.)
    static bool IsDrawnSize(const QSize &size, QIcon::Mode mode, QIcon::State state)
    {
        return mode == QIcon::Normal && state == QIcon::Off && size.width() == size.height()
            && std::find(std::begin(Sizes), std::end(Sizes), size.width()) != std::end(Sizes);
    }

    static int Choice(const QSize &size)
    {
        const qint64 area = qint64(std::max(0, size.width())) * std::max(0, size.height());
        // From the smallest size up.
        for (auto side = std::rbegin(Sizes); side != std::rend(Sizes); ++side) {
            if (qint64(*side) * *side >= area)
                return *side;
        }
        return Sizes[0];
    }

    const QIcon &Holding(const QSize &size)
    {
        const int side = Choice(size);
        if (!m_added.contains(side)) {
            m_added << side;
            m_decoded.addFile(SizedPath(side), QSize(side, side));
        }
        return m_decoded;
    }

    QIcon m_decoded;
    QList<int> m_added;
};

// Gives the program its window icon once `window` has been painted for the first time, or
// as soon as it is minimised, which a window may be before it is ever painted.
class TIconWhenPainted : public QObject
{
public:
    explicit TIconWhenPainted(QWidget *window)
        : QObject(window)
        , m_window(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_window || m_given)
            return QObject::eventFilter(watched, event);
        const QEvent::Type type = event->type();
        if (type == QEvent::Paint) {
            // The first picture is flushed to the screen when its paint returns.
            m_given = true;
            QTimer::singleShot(0, this, &TIconWhenPainted::Give);
        } else if ((type == QEvent::Show || type == QEvent::WindowStateChange) && m_window->isMinimized()) {
            m_given = true;
            Give();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Give()
    {
        m_window->removeEventFilter(this);
        QGuiApplication::setWindowIcon(WindowIcon());
        deleteLater();
    }

    QWidget *m_window;
    bool m_given = false;
};

} // namespace

QIcon WindowIcon()
{
    return QIcon(new TDrawnSizesEngine);
}

void SetWindowIconWhenPainted(QWidget *window)
{
    new TIconWhenPainted(window);
}

QPixmap AboutPicture(qreal devicePixelRatio)
{
    const qreal density = PictureDensity::For(devicePixelRatio);
    if (density != 1.0) {
        const QString path = SizedPath(density == 1.5 ? 48 : 64);
        QPixmap picture(path);
        if (!picture.isNull()) {
            picture.setDevicePixelRatio(density);
            return picture;
        }
        qCWarning(lcPictures) << "icon picture" << path << "did not load; using the 32 x 32 icon";
    }
    QPixmap picture(QStringLiteral(":/icon.bmp"));
    if (picture.isNull())
        qCWarning(lcPictures) << "icon picture :/icon.bmp did not load";
    return picture;
}

} // namespace AppIcon
