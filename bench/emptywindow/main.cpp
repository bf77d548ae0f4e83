// A main window with nothing in it but a menu bar of the program's shape (five menus,
// sixteen items), placed and sized like the program's first start. It is what any Qt
// Widgets program pays before it does anything of its own.
//
// With TABLEWIT_EXIT_AFTER_PAINT set it ends as soon as its first paint has been flushed.

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

namespace {

// Ends the program once the window has painted for the first time. The quit is queued, so
// it runs after the backing store has been flushed to the screen.
class TExitAfterPaint : public QObject
{
public:
    explicit TExitAfterPaint(QWidget *window) : QObject(window), m_window(window) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_done && event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window() == m_window) {
            m_done = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }

private:
    QWidget *m_window;
    bool m_done = false;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Empty"));

    const QList<QPair<QString, int>> menus = {{QStringLiteral("&Game"), 5}, {QStringLiteral("&Report"), 2},
                                              {QStringLiteral("&Lessons"), 5}, {QStringLiteral("&Mode"), 2},
                                              {QStringLiteral("H&elp"), 2}};
    for (const auto &[title, items] : menus) {
        QMenu *menu = window.menuBar()->addMenu(title);
        for (int i = 1; i <= items; ++i) {
            QAction *action = menu->addAction(QStringLiteral("Item &%1").arg(i));
            action->setCheckable(true);
        }
    }

    window.move(85, 10);
    window.resize(557, 539);
    if (qEnvironmentVariableIsSet("TABLEWIT_EXIT_AFTER_PAINT"))
        application.installEventFilter(new TExitAfterPaint(&window));
    window.show();
    return application.exec();
}
