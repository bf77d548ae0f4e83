// The main window's quick paint paths (run at three densities with QT_SCALE_FACTOR): the hint
// grid's cells, drawn once and copied after, look exactly as the style draws them in place,
// whatever the cell shows and whatever state it is in; and a copy is used wherever it can be
// exact, so the quick path is the one being compared.

#include "card/Random.h"
#include "ui/HintCellDelegate.h"
#include "ui/HintGrid.h"
#include "ui/Unit1.h"

#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// The number of pixels where the two pictures differ (size differences count as all).
int Differing(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return a.width() * a.height() + 1;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int column = 0; column < x.width(); ++column)
            n += x.pixel(column, row) != y.pixel(column, row);
    }
    return n;
}

} // namespace

class QuickPaintTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void gridCellsAsTheStyleDrawsThem_data();
    void gridCellsAsTheStyleDrawsThem();

private:
    QTemporaryDir m_folder;
    std::unique_ptr<TForm1> m_form;
};

void QuickPaintTest::init()
{
    QVERIFY(m_folder.isValid());
    m_form = std::make_unique<TForm1>(TConfigLocation::In(m_folder.path()), std::make_unique<TRandomSource>(11));
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void QuickPaintTest::cleanup()
{
    m_form.reset();
}

void QuickPaintTest::gridCellsAsTheStyleDrawsThem_data()
{
    QTest::addColumn<QStringList>("hintRow");   // empty: the row as dealt
    QTest::addColumn<bool>("focused");           // the grid has the focus, on the hand's cell
    QTest::addColumn<bool>("disabled");

    const QStringList soft = {QStringLiteral("A,7"), QStringLiteral("S"), QStringLiteral("D"), QStringLiteral("D"),
                              QStringLiteral("D"), QStringLiteral("D"), QStringLiteral("S"), QStringLiteral("S"),
                              QStringLiteral("H"), QStringLiteral("H"), QStringLiteral("H")};
    const QStringList pair = {QStringLiteral("10,10"), QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S"),
                              QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S"),
                              QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S")};
    const QStringList splits = {QStringLiteral("8,8"), QStringLiteral("P"), QStringLiteral("P"), QStringLiteral("P"),
                                QStringLiteral("P"), QStringLiteral("P"), QStringLiteral("P"), QStringLiteral("P"),
                                QStringLiteral("P"), QStringLiteral("P"), QStringLiteral("P")};
    const QStringList blank(THintGrid::Columns, QString());
    QTest::newRow("as dealt") << QStringList() << false << false;
    QTest::newRow("soft hand") << soft << false << false;
    QTest::newRow("ten-valued pair, widest label") << pair << false << false;
    QTest::newRow("splits") << splits << false << false;
    QTest::newRow("empty row") << blank << false << false;
    // The same cells again with the focus frame on the hand: a copy of the cell without it
    // must not be taken for it.
    QTest::newRow("soft hand, focused") << soft << true << false;
    QTest::newRow("splits, disabled") << splits << false << true;
}

void QuickPaintTest::gridCellsAsTheStyleDrawsThem()
{
    QFETCH(QStringList, hintRow);
    QFETCH(bool, focused);
    QFETCH(bool, disabled);

    QTableWidget *grid = m_form->grid;
    auto *quick = qobject_cast<THintCellDelegate *>(grid->itemDelegate());
    QVERIFY(quick != nullptr);
    for (int column = 0; column < hintRow.size(); ++column)
        grid->item(1, column)->setText(hintRow[column]);
    if (focused) {
        m_form->activateWindow();
        grid->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(grid->hasFocus());
        QCOMPARE(grid->currentRow(), 1);
        QCOMPARE(grid->currentColumn(), 0);
    }
    grid->setEnabled(!disabled);

    // Cells met for the first time are drawn by the style; the second picture is all copies
    // where copies can be exact (whole device pixels, no focus frame), and drawn in place
    // otherwise.
    grid->grab();
    const int drawn = quick->StyleDraws();
    const QImage copied = grid->grab().toImage();
    const qreal ratio = grid->devicePixelRatioF();
    const int cells = THintGrid::Rows * THintGrid::Columns;
    const int inPlace = ratio == std::floor(ratio) ? (focused ? 1 : 0) : cells;
    QCOMPARE(quick->StyleDraws(), drawn + inPlace);

    auto *plain = new QStyledItemDelegate(grid);
    grid->setItemDelegate(plain);
    const QImage styled = grid->grab().toImage();
    grid->setItemDelegate(quick);
    delete plain;

    QCOMPARE(copied.devicePixelRatio(), ratio);
    QCOMPARE(Differing(copied, styled), 0);
}

QTEST_MAIN(QuickPaintTest)
#include "QuickPaintTest.moc"
